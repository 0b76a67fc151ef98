// The youth team: what the youth team scout's level lets him look for and
// how long he takes, his search over a scripted season to the player
// found and the offer for him, the youth list with its scrolling,
// promotion and the one view switch.
#include <algorithm>
#include <set>

#include "frame/date.h"
#include "platform/rand.h"
#include "screens/common/playerdialogs.h"
#include "screens/scouting/youth_team.h"
#include "scouting_fixture.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

// Every test starts from a club with no youth players and draws the ones it needs from the demo
// world's pool team.
class YouthTeam : public ScoutingTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the club used below. A failed assertion
        // here keeps the test body from running.
        ScoutingTest::SetUp();
        pool = g_world.GetTeam(kTeamYouth);
        ASSERT_NE(pool, nullptr);
        ASSERT_NE(pool->squad, nullptr) << "the demo world's youth pool";
        while (club->youth) club->RemoveYouthPlayer(club->youth->id);
    }
    std::unique_ptr<CYouthTeamScreen> OpenYouth() { return Open<CYouthTeamScreen>(kScreenYouthTeam); }
    // n players of the youth pool join the club's youth team.
    void TakeFromPool(int n) {
        // Each round takes the head afresh, because the previous head has just left the pool. A
        // player leaves the pool before he joins the club. When the pool runs dry the assertion
        // ends only this helper, so a caller that depends on the number checks youthCount itself.
        for (int i = 0; i < n; ++i) {
            CPlayer* p = pool->squad;
            ASSERT_NE(p, nullptr);
            pool->RemovePlayer(p->id);
            club->AddYouthPlayer(p);
        }
    }
    // Clears the old messages first, so what comes back belongs to this click alone. The first
    // step makes the click and the 29 empty ones keep the script running after it, for a message
    // box to appear and be answered.
    std::vector<std::string> RunClick(CControlWnd& screen, CControlWnd& control) {
        script.messages.clear();
        std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &control); }};
        steps.resize(30, [] {});
        Run(screen, steps);
        return script.messages;
    }
    CTeam* pool = nullptr;
};

// Runs without the demo game, since both rules need only a level or a bare staff object. Level 0
// stands apart from the rising scale: it allows all six skills but takes the longest, 55 to 60
// weeks.
TEST(YouthScoutRules, CapabilitiesAndWeeksByLevel) {
    // Bits: handling, dribbling, tackling, heading, passing, shooting.
    struct Case {
        int level;  // -1 no scout
        const char* allowed;
        int fewest, most;
    } cases[] = {{-1, "------", 0, 0},   {1, "H-----", 50, 55}, {2, "H-----", 50, 55}, {3, "H-T---", 45, 50},
                 {4, "H-T-P-", 45, 50}, {5, "H-T-P-", 40, 45}, {6, "HDT-P-", 40, 45}, {7, "HDTEP-", 35, 40},
                 {8, "HDTEP-", 35, 40}, {9, "HDTEPS", 30, 35}, {10, "HDTEPS", 30, 35}, {0, "HDTEPS", 55, 60}};
    // A fixed seed makes the 300 draws per level repeatable, so the check for both ends of the
    // range cannot fail by chance on some runs.
    plat::SRand(11);
    for (const Case& c : cases) {
        CStaff scout;
        scout.category = kStaffYouthScout;
        // The level field is unsigned, so -1 is held at 0 here; the case without a scout passes a
        // null pointer instead.
        scout.level = uint8_t(std::max(c.level, 0));
        const uint32_t bits = YouthScoutCapabilities(c.level < 0 ? nullptr : &scout);
        std::string text;
        // Bit 0 gives the leftmost letter. Level 3 sets bits 0 and 2, which reads "H-T---".
        for (int f = 0; f < 6; ++f) text += (bits >> f) & 1 ? "HDTEPS"[f] : '-';
        EXPECT_EQ(text, c.allowed) << "level " << c.level;
        if (c.level < 0) continue;
        std::set<int> weeks;
        for (int i = 0; i < 300; ++i) weeks.insert(YouthScoutWeeks(c.level));
        // The set is ordered, so its first and last values are the shortest and longest search
        // drawn. With six distinct values, 50 to 55 for level 1 must all have turned up, both ends
        // included.
        EXPECT_EQ(*weeks.begin(), c.fewest) << c.level;
        EXPECT_EQ(*weeks.rbegin(), c.most) << c.level;
        EXPECT_EQ(weeks.size(), 6u) << c.level;
    }
}

TEST_F(YouthTeam, TheScoutPanelFollowsHisLevel) {
    Hire(kStaffYouthScout, 3);
    // A flag left from a better scout's search stays on, though disabled.
    auto* old = new CYouthScoutSearch(uint16_t(club->teamId));
    old->Clear();
    // No weeks left makes this a finished search. Skill 5, shooting, is one that a level 3 scout
    // may not choose.
    old->weeksLeft = 0;
    old->capabilities[5] = 1;
    club->SetYouthScoutSearch(old);
    auto screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    CYouthScoutPanel& panel = screen->scoutPanel;
    // Handling and tackling, the "H-T---" of level 3 in the rules table.
    const bool enabled[6] = {true, false, true, false, false, false};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(panel.toggles[f].IsEnabled(), enabled[f]) << f;
        // Plain toggle buttons: their face is painted, not left to show through.
        EXPECT_TRUE(panel.toggles[f].style & kStyleToggle) << f;
        EXPECT_FALSE(panel.toggles[f].style & (kStyleTransparent | kStyleRadio)) << f;
    }
    EXPECT_TRUE(panel.toggles[5].IsChecked());
    EXPECT_TRUE(panel.AnyChosen()) << "it counts for SEARCH";
    EXPECT_TRUE(panel.searchButton.IsEnabled());
    EXPECT_TRUE(screen->foundBar.IsAlive()) << "a finished search lists its finds";
    EXPECT_FALSE(screen->foundRows[0].IsEnabled()) << "it found nobody";
    // The found panel holds a pointer to the club's search, so the screen is closed before that
    // search is cleared.
    screen.reset();

    Hire(kStaffYouthScout, -1);
    club->ClearYouthScoutSearch();
    screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    for (auto& t : screen->scoutPanel.toggles) EXPECT_FALSE(t.IsEnabled());
    EXPECT_FALSE(screen->scoutPanel.searchButton.IsEnabled());
    EXPECT_EQ(screen->foundPanel.Caption(), std::string("You need to hire a scout\n\nto search youth players."));
}

TEST_F(YouthTeam, TheYouthScoutsSearchOverAScriptedSeason) {
    // Level 10 opens all six skills and gives the 30 to 35 weeks expected below.
    Hire(kStaffYouthScout, 10);
    // One talent in the pool: a tackler of 85; every other skill held below 80.
    for (CPlayer* p = pool->squad; p; p = p->next)
        for (int k = 4; k < 10; ++k) p->base[k] = std::min<uint8_t>(p->base[k], 79);
    // The second player of the pool, so a search that merely returned the head of the list would
    // fail.
    CPlayer* talent = pool->squad->next;
    ASSERT_NE(talent, nullptr);
    // Set after the loop, which would have cut it to 79. The skills are not in toggle order:
    // tackling is base[5] here but toggle 2 on the panel.
    talent->base[5] = 85;
    auto screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    CYouthScoutPanel& panel = screen->scoutPanel;
    // Nothing is ticked and no earlier search exists, so SEARCH is refused with a message and the
    // club is left without a search.
    EXPECT_EQ(RunClick(*screen, panel.searchButton),
              std::vector<std::string>{"You have to select some options to make the search."});
    EXPECT_EQ(club->youthScoutSearch, nullptr);
    Click(panel.toggles[0]);  // HANDLING: nobody
    const auto cash = club->cash;
    Click(panel.searchButton);
    EXPECT_EQ(club->cash, cash) << "a search costs nothing";
    ASSERT_NE(club->youthScoutSearch, nullptr);
    // A second click lifts the HANDLING toggle; left on, the new search would hold {1, 0, 1, 0, 0,
    // 0}.
    Click(panel.toggles[0]);
    Click(panel.toggles[2]);  // TACKLING
    Click(panel.searchButton);  // the second replaces the first
    // Fetched only after the second SEARCH, because the first search object has been replaced by
    // then.
    CYouthScoutSearch* s = club->youthScoutSearch.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::vector<int>(s->capabilities, s->capabilities + 6), std::vector<int>({0, 0, 1, 0, 0, 0}));
    const int weeks = s->weeksLeft;
    EXPECT_GE(weeks, 30);
    EXPECT_LE(weeks, 35);
    EXPECT_TRUE(screen->foundPanel.search == s);
    EXPECT_FALSE(screen->foundBar.IsAlive()) << "the searching message, no rows";
    screen.reset();
    club->ClearMessages();
    // A search of 32 weeks is run for 31, leaving one. The scout must stay silent until the last
    // week, which brings his message and the finds together.
    for (int w = 0; w < weeks - 1; ++w) Week();
    EXPECT_EQ(s->weeksLeft, 1);
    EXPECT_EQ(Messages(club), std::vector<std::string>{});
    Week();
    ASSERT_EQ(s->weeksLeft, 0);
    EXPECT_EQ(Messages(club), std::vector<std::string>{"The youth team scout has finished his search."});
    ASSERT_EQ(s->found.count, 1);
    EXPECT_EQ(s->GetFoundPlayer(0), talent);

    screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->foundRows[0].Player(), talent);
    for (int n = 1; n < CYouthTeamScreen::kFoundRows; ++n) EXPECT_FALSE(screen->foundRows[n].IsEnabled()) << n;
    // The offer for him asks neither the window nor the non-EU limit, and offers no fee and no loan.
    g_currentDate = CDate(21, 3, 1997);
    // Set only inside the dialog step, so an offer dialog that does not open fails the test
    // instead of skipping its checks.
    bool opened = false;
    script.messages.clear();
    // The first step opens the dialog and the second runs while it is the modal window, then
    // cancels it so the screen's run can go on.
    Run(*screen, {[&] { screen->OnFoundPlayer(&screen->foundRows[0]); },
                  [&] {
                      auto* d = dynamic_cast<CTransferOfferDlg*>(g_modalWnd);
                      if (!d) return;
                      opened = d->player == talent;
                      EXPECT_FALSE(d->Panel()->loanButton.IsAlive());
                      EXPECT_FALSE(d->contractPanel.IsAlive());
                      ASSERT_NE(d->Panel()->Offer(), nullptr);
                      EXPECT_EQ(d->Panel()->Offer()->amount, 0.0f);
                      // Centred on the 640 by 480 screen: 76 and 564 average to 320, 121 and 359
                      // to 240.
                      EXPECT_EQ(d->windowRect, CGfxRect(76, 121, 564, 359));
                      d->OnCancel(nullptr);
                  }});
    EXPECT_TRUE(opened);
    EXPECT_EQ(script.messages, std::vector<std::string>{});
}

TEST_F(YouthTeam, TheYouthListScrollsAndPromotionShrinksIt) {
    auto empty = OpenYouth();
    ASSERT_NE(empty, nullptr);
    for (int n = 0; n < CYouthTeamScreen::kYouthRows; ++n) {
        EXPECT_FALSE(empty->youthRows[n].IsEnabled()) << n;
        EXPECT_FALSE(empty->cardButtons[n].IsEnabled()) << n;
    }
    empty.reset();

    // One player more than the rows can show: row 9 is the last, so the player at index 10 is
    // reached only by scrolling.
    TakeFromPool(11);
    ASSERT_EQ(club->youthCount, 11u);
    auto screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    for (int n = 0; n < CYouthTeamScreen::kYouthRows; ++n) {
        EXPECT_EQ(screen->youthRows[n].Player(), club->GetYouthPlayer(uint32_t(n))) << n;
        EXPECT_TRUE(screen->cardButtons[n].IsEnabled()) << n;
    }
    // The handler is called by hand after the bar is moved. At position 1 row n shows player n +
    // 1, so row 9 shows index 10.
    screen->youthBar.SetPosition(1);
    screen->OnYouthScroll(&screen->youthBar);
    EXPECT_EQ(screen->youthRows[9].Player(), club->GetYouthPlayer(10)) << "the eleventh by scrolling";
    // The card under the pointer.
    screen->OnRowEnter(&screen->youthRows[0]);
    EXPECT_EQ(screen->card.Player(), screen->youthRows[0].Player());
    screen->OnRowLeave(&screen->youthRows[0]);
    EXPECT_EQ(screen->card.Player(), nullptr);

    // The list is still scrolled by one, so row 0 holds the player at index 1, not the first. He
    // is remembered now because promotion refills the rows.
    CPlayer* promoted = screen->youthRows[0].Player();
    const uint32_t squadBefore = club->squadCount;
    Run(*screen, {[&] { screen->OnYouthPlayer(&screen->youthRows[0]); },
                  [&] {
                      if (auto* d = dynamic_cast<CYouthPlayerDlg*>(g_modalWnd)) d->OnPromote(nullptr);
                  }});
    EXPECT_EQ(club->youthCount, 10u);
    EXPECT_EQ(club->squadCount, squadBefore + 1);
    EXPECT_EQ(promoted->club, club->teamId);
    EXPECT_NE(promoted->squadNumber, 99);
    EXPECT_EQ(screen->youthBar.range, 10) << "the bar follows the list";
    // Ten players fit the rows again, so the view must be back at the top, with row n showing
    // player n.
    for (int n = 0; n < CYouthTeamScreen::kYouthRows; ++n) {
        EXPECT_EQ(screen->youthRows[n].Player(), club->GetYouthPlayer(uint32_t(n))) << n;
        EXPECT_NE(screen->youthRows[n].Player(), promoted) << n;
    }
    // Cancelled: nothing changes.
    Run(*screen, {[&] { screen->OnYouthPlayer(&screen->youthRows[0]); },
                  [&] {
                      if (auto* d = dynamic_cast<CYouthPlayerDlg*>(g_modalWnd)) d->OnCancel(nullptr);
                  }});
    EXPECT_EQ(club->youthCount, 10u);
    std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &screen->returnButton); }};
    steps.resize(30, [] {});
    EXPECT_EQ(Run(*screen, steps), kScreenSquadBack);
}

TEST_F(YouthTeam, OneViewSwitchUnderBothNames) {
    // Equal addresses mean one variable with two names: 0 shows the ratings and 1 the parameters,
    // and a write through either name changes both.
    EXPECT_EQ(&g_showRatings, &g_showParameters);
    EXPECT_EQ(g_showParameters, 1) << "the game starts with the parameters";
    TakeFromPool(2);
    // Set before the screen opens, so the buttons and the arrow must take their first state from
    // it.
    g_showRatings = 0;
    auto screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ratingButton.IsChecked());
    EXPECT_FALSE(screen->parametersButton.IsChecked());
    EXPECT_EQ(screen->viewArrow.windowRect, CGfxRect(475, 290, 484, 307));
    Click(screen->parametersButton);
    EXPECT_EQ(g_showParameters, 1);
    // The arrow keeps its size and moves up 24 pixels, from 290 to 266, to stand by the other
    // button.
    EXPECT_EQ(screen->viewArrow.windowRect, CGfxRect(475, 266, 484, 283));
    Click(screen->ratingButton);
    EXPECT_EQ(g_showRatings, 0);
    EXPECT_TRUE(screen->ratingButton.IsChecked());
}

TEST_F(YouthTeam, GoldenPicture) {
    LoadPalette("MANAGER");
    Hire(kStaffYouthScout, 6);
    Hire(kStaffYouthManager, 7);
    // Done before the search is filled in, so the pool's head recorded as the find is a player
    // still in the pool, not one of these four.
    TakeFromPool(4);
    club->GetYouthPlayer(1)->training = ' ';
    club->GetYouthPlayer(2)->contract.seasonsLeft = 1;
    auto* s = new CYouthScoutSearch(uint16_t(club->teamId));
    s->Clear();
    // A finished search with one find puts a filled row in the picture. Both ticked skills are
    // within a level 6 scout's reach.
    s->weeksLeft = 0;
    s->capabilities[0] = s->capabilities[2] = 1;
    *s->found.AddSlot() = uint16_t(pool->squad->id);
    club->SetYouthScoutSearch(s);
    auto screen = OpenYouth();
    ASSERT_NE(screen, nullptr);
    screen->OnRowEnter(&screen->youthRows[0]);
    CSurface picture;
    std::vector<DialogScript::Step> steps;
    steps.resize(40, [] {});
    // The crop is taken as the last step, after 40 empty ones, so that painting has settled and
    // the screen is still running.
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    Run(*screen, steps);
    CompareWithGolden(picture, "youth_team", "screens/scouting");
}

}  // namespace
