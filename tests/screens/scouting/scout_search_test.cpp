// The scout's screen: what his level lets the form ask, the form's bands
// and limits, the refusals, a search over the demo world from SEARCH to the
// finds two to four weeks later, the offer from a found row and a golden
// picture.
#include <algorithm>
#include <set>

#include "competitions/competition.h"
#include "frame/date.h"
#include "frame/match_random.h"
#include "platform/rand.h"
#include "screens/common/playerdialogs.h"
#include "screens/scouting/scout_search.h"
#include "screens/scouting/youth_team.h"
#include "scouting_fixture.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

using Panel = CSearchCriteriaPanel;

// Shared base of the screen tests below, which work in three ways. Some click through the form and
// read its fields back, some put a finished search straight into the club and open the screen on
// it, and one lets weeks pass between the two. The club's scoutSearch is the link between visits:
// SEARCH fills it, and the next screen opened reads it.
class ScoutSearch : public ScoutingTest {
protected:
    std::unique_ptr<CScoutSearchScreen> OpenScout(CTeam* team = nullptr) {
        return Open<CScoutSearchScreen>(kScreenScout, team);
    }
    // Every player the search's criteria take, in id order.
    static std::vector<uint16_t> Candidates(const CTransferScoutSearch& s) {
        // Ids are walked upwards, so the list comes out sorted. The search test relies on this
        // twice: when it compares the finds with the list in order, and when it uses
        // binary_search. The bound of 40000 also keeps each id within uint16_t.
        std::vector<uint16_t> out;
        for (uint32_t id = 1; id < 40000 && id < g_playerIndex.slotCount; ++id)
            if (const CPlayer* p = g_playerIndex.GetPlayer(id); p && s.Matches(*p)) out.push_back(uint16_t(id));
        return out;
    }
};

// The eight flags are folded into one string, so a failure shows the whole set of rights at once.
// A level 3 scout, for example, must give "AQP-----". Having no scout and having a scout of level
// 0 are different cases: the first allows nothing, the second everything.
TEST(ScoutCriteriaRights, ByTheScoutsLevel) {
    struct Case {
        int level;  // -1 no scout
        const char* rights;  // age quality position price role eu nonEu withoutTeam, then divisions
        int divisions;
    } cases[] = {{-1, "--------", 0}, {1, "AQ------", 1}, {2, "AQ------", 1}, {3, "AQP-----", 1},
                 {4, "AQP-----", 4},  {5, "AQPC----", 4}, {6, "AQPCR---", 4}, {7, "AQPCRE--", 4},
                 {8, "AQPCREN-", 4},  {9, "AQPCRENW", 4}, {10, "AQPCRENW", 4}, {0, "AQPCRENW", 4}};
    for (const Case& c : cases) {
        CStaff scout;
        scout.category = kStaffScout;
        // The max keeps -1 from wrapping to 255 in the unsigned level. In that row the scout
        // object is not passed at all; the function gets a null pointer.
        scout.level = uint8_t(std::max(c.level, 0));
        const CScoutCriteriaRights r = ScoutCriteriaRights(c.level < 0 ? nullptr : &scout);
        const bool got[8] = {r.age, r.quality, r.position, r.price, r.role, r.eu, r.nonEu, r.withoutTeam};
        std::string text;
        // Flag i gives letter i or a dash, so the order of got must match the order of the
        // letters.
        for (int i = 0; i < 8; ++i) text += got[i] ? "AQPCRENW"[i] : '-';
        EXPECT_EQ(text, c.rights) << "level " << c.level;
        EXPECT_EQ(r.divisions, c.divisions) << "level " << c.level;
    }
    // Collecting 200 draws in a set checks both directions: no value outside 2 to 4 comes up, and
    // each of the three does. The fixed seed makes the draws repeatable.
    std::set<int> weeks;
    plat::SRand(5);
    for (int i = 0; i < 200; ++i) weeks.insert(ScoutSearchWeeks());
    EXPECT_EQ(weeks, (std::set<int>{2, 3, 4}));
}

TEST_F(ScoutSearch, TheFormFollowsTheLevelAndTheLastSearch) {
    // A level 2 scout of a Second Division club: age and quality, and only his own division.
    CTeam* second = nullptr;
    // Stops at the first club found in competition 2. The same number is the index of the one
    // division toggle expected to be enabled below.
    for (uint32_t id = 1; id <= kLastDatabaseTeam && !second; ++id)
        if (CTeam* t = g_world.GetTeam(id); t && t->competition == 2) second = t;
    ASSERT_NE(second, nullptr);
    Hire(kStaffScout, 2, second);
    auto screen = OpenScout(second);
    ASSERT_NE(screen, nullptr);
    Panel& f = screen->criteria;
    const bool enabled[5] = {true, true, false, false, false};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f.toggles[k].IsEnabled(), enabled[k]) << k;
        EXPECT_FALSE(f.toggles[k].IsChecked()) << k;
        EXPECT_FALSE(f.leftArrows[k].IsEnabled()) << "any: no arrows " << k;
    }
    for (int d = 0; d < 4; ++d) EXPECT_EQ(f.divisionToggles[d].IsEnabled(), d == 2) << d;
    for (auto& r : f.regionToggles) EXPECT_FALSE(r.IsEnabled());
    // Turning AGE on selects band 0, "17-22", and one right arrow moves to band 1, "23-26". That
    // is the ageBand of 1 the club's search must hold after SEARCH.
    Click(f.toggles[Panel::kAge]);
    Click(f.rightArrows[Panel::kAge]);
    EXPECT_EQ(f.values[Panel::kAge].Caption(), std::string("23-26"));
    Click(f.divisionToggles[2]);
    Click(f.searchButton);
    ASSERT_NE(second->scoutSearch, nullptr) << "the search started";
    EXPECT_EQ(second->scoutSearch->ageBand, 1);
    EXPECT_EQ(second->scoutSearch->divisions[2], 1);
    // The screen goes before the next one opens. The search outlives it because it belongs to the
    // club, and the test now edits it there.
    screen.reset();

    // An earlier search by a better scout comes back, even where the toggles are disabled.
    second->scoutSearch->role = 7;
    // These fields are written directly because a level 2 scout's form has the role and region
    // toggles disabled, so no click could set them.
    second->scoutSearch->withoutTeam = 1;
    screen = OpenScout(second);
    ASSERT_NE(screen, nullptr);
    Panel& g = screen->criteria;
    EXPECT_TRUE(g.toggles[Panel::kRole].IsChecked());
    EXPECT_FALSE(g.toggles[Panel::kRole].IsEnabled());
    EXPECT_EQ(g.values[Panel::kRole].Caption(), std::string("INSIDE RIGHT"));
    EXPECT_TRUE(g.regionToggles[2].IsChecked());
    EXPECT_EQ(g.values[Panel::kAge].Caption(), std::string("23-26"));
    // A criterion counts for the search even when its toggle is checked but disabled.
    EXPECT_TRUE(g.CanSearch());
}

TEST_F(ScoutSearch, BandsLimitsAndPositionOrRole) {
    // Level 10 has every right, so no toggle is disabled and each criterion can be clicked.
    Hire(kStaffScout, 10);
    auto screen = OpenScout();
    ASSERT_NE(screen, nullptr);
    Panel& f = screen->criteria;
    // Each criterion turned on starts at its first value and stops at both ends.
    struct Case {
        int k;
        const char* first;
        const char* last;
        int highest;
    } cases[] = {{Panel::kAge, "17-22", "+33", 4},
                 {Panel::kQuality, "50-65", "+90", 6},
                 {Panel::kPosition, "GOALKEEPER", "FORWARD", 3},
                 {Panel::kRole, "KEEPER", "INSIDE LEFT", 17},
                 {Panel::kPrice, "10 - 75 K.", "+ 10,000 K.", 9}};
    // The order of the cases matters: POSITION comes before ROLE, so turning ROLE on has a
    // position to clear, which is checked after the loop.
    for (const Case& c : cases) {
        Click(f.toggles[c.k]);
        EXPECT_TRUE(f.toggles[c.k].IsChecked()) << c.k;
        EXPECT_EQ(f.Value(c.k), 0) << c.k;
        EXPECT_EQ(f.values[c.k].Caption(), std::string(c.first)) << c.k;
        Click(f.leftArrows[c.k]);
        EXPECT_EQ(f.Value(c.k), 0) << "no lower than the first " << c.k;
        // Three clicks more than the way from the first value to the last. AGE gets 7 clicks and
        // must stop at 4, without wrapping round or running past the end.
        for (int i = 0; i < c.highest + 3; ++i) Click(f.rightArrows[c.k]);
        EXPECT_EQ(f.Value(c.k), c.highest) << c.k;
        EXPECT_EQ(f.values[c.k].Caption(), std::string(c.last)) << c.k;
    }
    // ROLE was turned on after POSITION: the position went back to any.
    EXPECT_EQ(f.work.positionGroup, 255);
    EXPECT_FALSE(f.toggles[Panel::kPosition].IsChecked());
    EXPECT_EQ(f.values[Panel::kPosition].Caption(), std::string(""));
    EXPECT_FALSE(f.rightArrows[Panel::kPosition].IsEnabled());
    // The same exclusion the other way round. POSITION starts again at 0, not at the 3 it had
    // reached before ROLE cleared it.
    Click(f.toggles[Panel::kPosition]);
    EXPECT_EQ(f.work.role, 255);
    EXPECT_FALSE(f.toggles[Panel::kRole].IsChecked());
    EXPECT_EQ(f.work.positionGroup, 0);
    // Off again: any, the arrows disabled, the text gone.
    Click(f.toggles[Panel::kAge]);
    EXPECT_EQ(f.work.ageBand, 255);
    EXPECT_FALSE(f.leftArrows[Panel::kAge].IsEnabled());
    EXPECT_EQ(f.values[Panel::kAge].Caption(), std::string(""));
    // The regions set the flags.
    Click(f.divisionToggles[3]);
    Click(f.regionToggles[1]);
    EXPECT_EQ(f.work.divisions[3], 1);
    EXPECT_EQ(f.work.nonEuPlayers, 1);
    Click(f.regionToggles[1]);
    EXPECT_EQ(f.work.nonEuPlayers, 0);
    // The clicks so far changed only the form's own work criteria, so the club still has no
    // search.
    EXPECT_EQ(club->scoutSearch, nullptr) << "only SEARCH changes the club's search";
}

TEST_F(ScoutSearch, SearchNeedsACriterionAndARegion) {
    Hire(kStaffScout, 10);
    auto screen = OpenScout();
    ASSERT_NE(screen, nullptr);
    Panel& f = screen->criteria;
    const char* const kRefusal = "You have to select some options to make the search.";
    // Clicks SEARCH and returns the messages it caused. They are returned by value, so clearing
    // the script on the next call leaves earlier results alone.
    auto search = [&] {
        script.messages.clear();
        std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &f.searchButton); }};
        // Pads the script to 30 steps, 29 of them empty, so the run continues for a while after
        // the click.
        steps.resize(30, [] {});
        Run(*screen, steps);
        return script.messages;
    };
    EXPECT_EQ(search(), std::vector<std::string>{kRefusal});
    Click(f.toggles[Panel::kQuality]);
    EXPECT_EQ(search(), std::vector<std::string>{kRefusal}) << "a criterion but no region";
    // The second click turns QUALITY off again, leaving the region as the only choice. It is
    // turned back on below to make the one valid combination.
    Click(f.toggles[Panel::kQuality]);
    Click(f.regionToggles[0]);
    EXPECT_EQ(search(), std::vector<std::string>{kRefusal}) << "a region but no criterion";
    EXPECT_EQ(club->scoutSearch, nullptr);
    Click(f.toggles[Panel::kQuality]);
    const auto cash = club->cash;
    EXPECT_EQ(search(), std::vector<std::string>{});
    ASSERT_NE(club->scoutSearch, nullptr);
    EXPECT_EQ(club->cash, cash) << "a search costs nothing";
    // The found panel must point at the club's own search object, not at a copy.
    EXPECT_TRUE(screen->foundPanel.search == club->scoutSearch.get());
    EXPECT_FALSE(screen->rows[0].IsAlive()) << "the searching message, no rows";
}

// From SEARCH to the finds: all the players meeting the criteria up to
// (level + 2) x 5, a draw of that many beyond.
TEST_F(ScoutSearch, AHeadlessSearchFindsThePlayersMeetingTheCriteria) {
    // The two cases lie on either side of the limit. Level 10 may bring (10 + 2) x 5 = 60 players
    // and has fewer candidates than that or just as many; level 1 may bring only 15 and has more.
    struct Case {
        int level;
        int criterion, steps;  // a criterion and the right-arrow clicks after turning it on
        int division;          // -1: the EU players' region
        bool moreThanMax;
    } cases[] = {{10, Panel::kQuality, 1, 1, false}, {1, Panel::kAge, 1, 0, true}};
    for (const Case& c : cases) {
        // The search and the message of the previous case would otherwise still be there, and the
        // message checks below compare the whole list.
        club->ClearScoutSearch();
        club->ClearMessages();
        Hire(kStaffScout, c.level);
        auto screen = OpenScout();
        ASSERT_NE(screen, nullptr);
        Panel& f = screen->criteria;
        Click(f.toggles[c.criterion]);
        for (int i = 0; i < c.steps; ++i) Click(f.rightArrows[c.criterion]);
        Click(c.division >= 0 ? f.divisionToggles[c.division] : f.regionToggles[0]);
        Click(f.searchButton);
        // This pointer is used long after the screen is closed, which works because the club holds
        // the search, and the same object is counted down and filled.
        CTransferScoutSearch* s = club->scoutSearch.get();
        ASSERT_NE(s, nullptr);
        const int weeks = s->weeksLeft;
        EXPECT_GE(weeks, 2);
        EXPECT_LE(weeks, 4);
        screen.reset();
        // A visit while he searches: the message and no rows.
        screen = OpenScout();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->rows[0].IsAlive());
        screen.reset();
        // Stops one week short. With 3 weeks drawn, two pass here and no message may have come;
        // the third, below, ends the search and brings it.
        for (int w = 0; w < weeks - 1; ++w) Week();
        EXPECT_EQ(s->weeksLeft, 1);
        EXPECT_EQ(Messages(club), std::vector<std::string>{});
        Week();
        ASSERT_EQ(s->weeksLeft, 0);
        // The candidates are listed only now, right after the last week, so they are judged on the
        // world as it stands when the search ends, not as it was at SEARCH.
        const std::vector<uint16_t> all = Candidates(*s);
        const size_t most = size_t(c.level + 2) * 5;
        // Makes sure the demo world really puts this case on its intended side of the limit;
        // otherwise the branch below would check the wrong rule.
        ASSERT_EQ(all.size() > most, c.moreThanMax) << all.size() << " candidates";
        const std::vector<uint16_t> found(s->found.data, s->found.data + s->found.count);
        if (!c.moreThanMax) {
            EXPECT_EQ(found, all) << "every candidate, in id order";
        } else {
            EXPECT_EQ(found.size(), most);
            // A set drops duplicates, so its size equals the limit only if no player was drawn
            // twice.
            EXPECT_EQ(std::set<uint16_t>(found.begin(), found.end()).size(), most) << "no one twice";
            for (uint16_t id : found) EXPECT_TRUE(std::binary_search(all.begin(), all.end(), id)) << id;
        }
        EXPECT_EQ(Messages(club), std::vector<std::string>{"The scout has finished his search."});
        // The finds on the next visit.
        screen = OpenScout();
        ASSERT_NE(screen, nullptr);
        const int shown = std::min<int>(int(found.size()), CScoutSearchScreen::kRows);
        for (int n = 0; n < CScoutSearchScreen::kRows; ++n) {
            // The condition also keeps found from being indexed past its end when there are fewer
            // finds than rows.
            EXPECT_EQ(screen->rows[n].Player(), n < shown ? g_playerIndex.GetPlayer(found[size_t(n)]) : nullptr) << n;
            EXPECT_EQ(screen->rows[n].IsEnabled(), n < shown) << n;
            EXPECT_EQ(screen->cardButtons[n].IsAlive(), n < shown) << n;
        }
        EXPECT_EQ(screen->scrollBar.range, int(found.size()));
        if (found.size() > size_t(CScoutSearchScreen::kRows)) {
            screen->scrollBar.SetPosition(1);
            // The handler is called by hand after the position is set. At position 1 each row
            // shows the find one further on, so row 7 holds find 8.
            screen->OnScroll(&screen->scrollBar);
            EXPECT_EQ(screen->rows[7].Player(), g_playerIndex.GetPlayer(found[8]));
        }
        // The criteria of the finished search stay on the form.
        EXPECT_TRUE(screen->criteria.toggles[c.criterion].IsChecked());
    }
}

TEST_F(ScoutSearch, AFoundPlayerIsOfferedForWhileTheWindowIsOpen) {
    Hire(kStaffScout, 5);
    auto* s = new CTransferScoutSearch(uint16_t(club->teamId));
    s->Clear();
    // Zero weeks left marks the search as finished, so the screen lists its finds without any week
    // having to pass.
    s->weeksLeft = 0;
    CTeam* other = g_world.GetTeam(307);
    ASSERT_NE(other, nullptr);
    CPlayer* wanted = other->GetPlayer(0);
    *s->found.AddSlot() = uint16_t(wanted->id);
    *s->found.AddSlot() = 59999;  // a player who has gone from the index
    club->SetScoutSearch(s);
    auto screen = OpenScout();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rows[0].Player(), wanted);
    EXPECT_EQ(screen->rows[1].Player(), nullptr);
    EXPECT_FALSE(screen->rows[1].IsEnabled()) << "the gone player's row is empty";
    // Entering a row puts its player in the strip and leaving it empties the strip again.
    screen->OnRowEnter(&screen->rows[0]);
    EXPECT_EQ(screen->strip.Player(), wanted);
    screen->OnRowLeave(&screen->rows[0]);
    EXPECT_EQ(screen->strip.Player(), nullptr);
    const char* const kClosed = "The transfer market is closed.\nYou cannot sign anyone until next season.";
    struct Case {
        CDate date;
        bool opens;
    };
    // The dates sit on both edges of the closed period: 20 March is still open and 21 March
    // closed, 29 June still closed and 30 June open. One screen serves them all, so the date must
    // be looked at when the row is chosen, not when the screen opens.
    for (const Case& c : {Case{CDate(20, 3, 1997), true}, Case{CDate(21, 3, 1997), false},
                          Case{CDate(29, 6, 1997), false}, Case{CDate(30, 6, 1997), true}}) {
        g_currentDate = c.date;
        script.messages.clear();
        bool opened = false;
        // The first step opens the offer or the refusal; the second looks at whichever window is
        // then modal. The cast gives null for anything but an offer, so opened stays false when
        // the market is closed. The offer is cancelled so that it does not stay open into the next
        // date.
        Run(*screen, {[&] { screen->OnFoundPlayer(&screen->rows[0]); },
                      [&] {
                          if (auto* d = dynamic_cast<CTransferOfferDlg*>(g_modalWnd)) {
                              opened = d->player == wanted;
                              d->OnCancel(nullptr);
                          }
                      }});
        EXPECT_EQ(opened, c.opens) << c.date.day << "/" << c.date.month;
        EXPECT_EQ(script.messages, c.opens ? std::vector<std::string>{} : std::vector<std::string>{kClosed});
    }
    std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &screen->returnButton); }};
    steps.resize(30, [] {});
    EXPECT_EQ(Run(*screen, steps), kScreenTransfersBack);
}

TEST_F(ScoutSearch, WithoutAScoutTheFormIsDisabled) {
    // Level -1 stands for having no scout, as in the table of rights above.
    Hire(kStaffScout, -1);
    auto screen = OpenScout();
    ASSERT_NE(screen, nullptr);
    Panel& f = screen->criteria;
    EXPECT_FALSE(f.searchButton.IsEnabled());
    for (auto& t : f.toggles) EXPECT_FALSE(t.IsEnabled());
    for (auto& t : f.divisionToggles) EXPECT_FALSE(t.IsEnabled());
    for (auto& t : f.regionToggles) EXPECT_FALSE(t.IsEnabled());
    EXPECT_EQ(screen->foundPanel.Caption(), std::string("You need to hire a scout to search for a player."));
}

// The two scouting titles cast the shadow of step 32 at its full length.
TEST_F(ScoutSearch, TheScoutingTitlesCastTheirWholeShadow) {
    Hire(kStaffScout, 3);
    const struct {
        int id;
        const char* title;
    } cases[] = {{kScreenScout, "SCOUT"}, {kScreenYouthTeam, "YOUTH TEAM"}};
    for (const auto& c : cases) {
        // Opened through the common screen class, since only the caption is needed and one loop
        // can then serve both screens.
        auto screen = Open<CGameScreen>(c.id);
        ASSERT_NE(screen, nullptr) << c.title;
        EXPECT_STREQ(screen->caption.Caption(), c.title);
        EXPECT_EQ(screen->caption.effectParams[1], 32) << c.title;
        EXPECT_EQ(screen->caption.effectParams[3], 255) << c.title;
    }
}

TEST_F(ScoutSearch, GoldenPicture) {
    LoadPalette("MANAGER");
    // Level 7 allows all the criteria set below: quality, role, the divisions and EU players. The
    // picture therefore shows them enabled, while the non-EU and without-team toggles are
    // disabled.
    Hire(kStaffScout, 7);
    auto* s = new CTransferScoutSearch(uint16_t(club->teamId));
    s->Clear();
    s->qualityBand = 2;
    s->role = 9;
    s->divisions[0] = s->divisions[1] = 1;
    s->euPlayers = 1;
    s->weeksLeft = 0;
    // Nine finds, three from each club, in this fixed order, so the rows are the same on every
    // run.
    for (uint32_t team : {307u, 309u, 305u})
        for (uint32_t n = 0; n < 3; ++n) *s->found.AddSlot() = uint16_t(g_world.GetTeam(team)->GetPlayer(n)->id);
    club->SetScoutSearch(s);
    auto screen = OpenScout();
    ASSERT_NE(screen, nullptr);
    // Puts the second find in the strip, so the picture covers the strip as well.
    screen->OnRowEnter(&screen->rows[1]);
    CSurface picture;
    std::vector<DialogScript::Step> steps;
    steps.resize(40, [] {});
    // The picture is taken inside the run, after 40 empty steps, while the screen is still open
    // and has had time to draw.
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    Run(*screen, steps);
    CompareWithGolden(picture, "scout_search", "screens/scouting");
}

}  // namespace
