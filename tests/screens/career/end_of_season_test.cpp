// END OF THE SEASON and END OF THE GAME: the verdict by objective, positions,
// the directors, the bonus and the cups; the trophies of the season and the
// titles of a career; the season end's own calls opening both screens.
#include <gtest/gtest.h>

#include <functional>

#include "career_fixture.h"
#include "failing_allocations.h"
#include "competitions/cup_common.h"
#include "competitions/cup_european.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/division.h"
#include "game/game.h"
#include "game/seams.h"
#include "screens/career/end_of_season.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"

namespace {

// The league's answers about the human club, as a scripted season left them.
class ScriptedSeason : public CWorldCompetitionLink {
public:
    int met = 1, acceptable = 1, position = 0, points = 0, champion = 0;
    uint32_t club = 0;
    // The game's own answers for the rest (winners, entries).
    CWorldCompetitionLink* game = nullptr;
    int HasTeam(int c, int team) override {
        if (uint32_t(team) == club && (c == 4 || c == GetClubCompetition())) return 1;
        return game ? game->HasTeam(c, team) : 0;
    }
    int GetWinner(int c) override { return game ? game->GetWinner(c) : 0; }
    int GetClubCompetition() const { return clubCompetition; }
    int clubCompetition = 0;
    int IsObjectiveMet(int, int team) override { return uint32_t(team) == club ? met : 0; }
    int IsObjectiveAcceptable(int, int team) override { return uint32_t(team) == club ? acceptable : 1; }
    int GetPosition(int, int team) override { return uint32_t(team) == club ? position : 5; }
    void GetSeasonRecord(int team, CSeasonRecord& out) override {
        if (uint32_t(team) != club) return;
        out.leaguePoints = uint32_t(points);
        out.champion = champion;
    }
};

class EndOfSeason : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        script.club = kHumanClub;
        script.game = &WorldCompetitions();
        script.clubCompetition = int(club->competition);
        SetWorldCompetitionLink(&script);
        club->objective = 0;
        club->leaguePositionAtStart = 3;
    }
    void TearDown() override {
        screen.reset();
        for (int c = 4; c < kNumCompetitions; ++c) SetCupResult(c, 0, 0);
        SetWorldCompetitionLink(nullptr);
        CareerTest::TearDown();
    }
    // The winner and runner-up a cup's final left (0 none).
    static void SetCupResult(int competition, int winner, int runnerUp) {
        CCompetition* c = g_competitions[competition];
        if (auto* k = dynamic_cast<CKnockoutCup*>(c)) k->winner = int16_t(winner), k->runnerUp = int16_t(runnerUp);
        else if (auto* o = dynamic_cast<COneMatchCup*>(c)) o->winner = uint16_t(winner), o->runnerUp = uint16_t(runnerUp);
        else if (auto* s = dynamic_cast<CEuropeanSupercup*>(c)) s->winner = uint16_t(winner), s->runnerUp = uint16_t(runnerUp);
        else if (auto* e = dynamic_cast<CEuropeanCup*>(c)) e->winner = int16_t(winner), e->runnerUp = int16_t(runnerUp);
        else if (auto* u = dynamic_cast<CUEFACup*>(c)) u->winner = int16_t(winner), u->runnerUp = int16_t(runnerUp);
        else if (auto* w = dynamic_cast<CEuropeanKnockoutCup*>(c)) w->winner = int16_t(winner);
    }
    std::string League() { return g_competitions[club->competition]->GetName(); }
    std::string Opening(const char* objective, bool met) {
        return std::string("As manager of ") + club->name + ", you have " + (met ? "" : "not ") +
               "achieved the objective you have been signed to (" + objective + ").\n\n";
    }

    ScriptedSeason script;
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(EndOfSeason, TheVerdictByObjectiveAndPositions) {
    ASSERT_EQ(club->competition, 0u);
    struct Case {
        const char* what;
        int met, acceptable, start, end;
        uint32_t objective;
        std::string text;
    };
    const std::string league = League();
    const Case cases[] = {
        {"champion, then runner up", 1, 1, 0, 1, 0,
         Opening("Champion", true) + "You began the season as Champion of " + league +
             " and have finished as runner up.\n\nThe directors are pleased with the results.\n"},
        {"missed and disappointed", 0, 0, 5, 11, 2,
         Opening("Mid Table", false) + "You began the season in the 6th position of " + league +
             " and have finished in the 12th position.\n\nThe directors are disappointed with the results.\n"},
        {"missed but acceptable", 0, 1, 1, 0, 1,
         Opening("U.E.F.A.", false) + "You began the season as " + league +
             " runner up and have finished as the Champion.\n\nThe directors are pleased with the results.\n"},
        {"a 22nd place", 1, 1, 21, 2, 3,
         Opening("Avoid Relegation", true) + "You began the season in the 22nd position of " + league +
             " and have finished in the 3rd position.\n\nThe directors are pleased with the results.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.met = c.met;
        script.acceptable = c.acceptable;
        script.position = c.end;
        club->leaguePositionAtStart = c.start;
        club->objective = c.objective;
        EXPECT_EQ(BuildVerdictText(*club), c.text);
    }
}

TEST_F(EndOfSeason, TheBonusLineOnlyForABonus) {
    script.position = 4;
    EXPECT_EQ(BuildVerdictText(*club).find("bonus"), std::string::npos) << "no points, no bonus";
    script.points = 50;   // 50 x 800,000 in the game's money unit
    const std::string text = BuildVerdictText(*club);
    EXPECT_NE(text.find("You receive a bonus of \xA3" "200,000 for last year.\n"), std::string::npos) << text;
}

TEST_F(EndOfSeason, CupLinesInTheirOwnOrder) {
    const int me = int(kHumanClub), other = 999;
    SetCupResult(9, other, me);   // lost the European Cup final
    SetCupResult(4, me, other);   // won the F.A. Cup
    SetCupResult(6, me, other);   // won the Charity Shield
    SetCupResult(5, other, me);   // lost the Coca-Cola Cup final
    const std::string text = BuildVerdictText(*club);
    const std::string tail =
        "\nYou have also won the F.A. Cup.\n"
        "\nYou have also won the Charity Shield.\n"
        "\nYou finished runner up in the Coca Cola Cup.\n"
        "\nYou finished runner up in the European Cup.\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(EndOfSeason, TheSeasonsTrophiesStandRightToLeft) {
    const int me = int(kHumanClub);
    auto* top = dynamic_cast<CDivision*>(g_competitions[0]);
    ASSERT_NE(top, nullptr);
    top->champion = int16_t(me);
    SetCupResult(4, me, 0);
    SetCupResult(7, me, 0);
    SetCupResult(10, me, 0);
    screen = MakeScreen(952);
    ASSERT_NE(screen, nullptr);
    auto& s = static_cast<CEndOfSeasonScreen&>(*screen);
    auto* panel = dynamic_cast<CEndOfSeasonPanel*>(s.panel.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowRect, CGfxRect::FromSize(105, 74, 369, 371));
    const int fa = panel->trophies[1].width, sc = panel->trophies[4].width, uefa = panel->trophies[5].width;
    ASSERT_GT(fa, 1);
    const std::vector<CEndOfSeasonPanel::Place> places = panel->TrophyPlaces();
    ASSERT_EQ(places.size(), 4u);
    // The league's trophy, then the F.A. Cup, the Supercup and the U.E.F.A. Cup.
    EXPECT_EQ(places[0].trophy, 0);
    EXPECT_EQ(places[0].left, 310);
    EXPECT_EQ(places[1].trophy, 1);
    EXPECT_EQ(places[1].left, 306 - fa);
    EXPECT_EQ(places[2].trophy, 4);
    EXPECT_EQ(places[2].left, 306 - fa - 4 - sc);
    EXPECT_EQ(places[3].trophy, 5);
    EXPECT_EQ(places[3].left, 306 - fa - 4 - sc - 4 - uefa);
    top->champion = 0;
    Pump(4);
}

// Each trophy counts its own competition's titles, in whatever order the
// panel draws them; lower divisions' titles are not the league's.
TEST_F(EndOfSeason, TheEndOfGameCountsTitlesByCompetition) {
    const struct {
        int competition;
        int seasons;
    } won[] = {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {10, 1}, {7, 1}, {11, 3}};
    for (int n = 0; n < 4; ++n) {
        CCareerSeason& s = *manager->history.AddSlot();
        s = CCareerSeason{};
        for (const auto& w : won)
            if (n < w.seasons) s.takenPart[w.competition] = 2;
        s.takenPart[5] = 1;   // in the Coca-Cola Cup, never won
    }
    screen = MakeScreen(954, 0, nullptr);
    ASSERT_NE(screen, nullptr);
    auto& s = static_cast<CEndOfGameScreen&>(*screen);
    EXPECT_STREQ(s.caption.Caption(), "END OF THE GAME");
    EXPECT_EQ(s.screenId, 952) << "both screens have the end-of-season look";
    auto* panel = dynamic_cast<CEndOfGamePanel*>(s.panel.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Manager(), manager);
    // By trophy: league, F.A., Coca-Cola, Charity, Supercup, U.E.F.A., Cup Winners', European, Intercontinental.
    const uint32_t expected[kTrophyCount] = {1, 2, 0, 0, 1, 1, 0, 0, 3};
    for (int t = 0; t < kTrophyCount; ++t) EXPECT_EQ(panel->titles[t], expected[t]) << t;
    // Drawn left to right: league, the English cups, U.E.F.A., Cup Winners', European, Supercup, Intercontinental.
    const int drawn[kTrophyCount] = {0, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int n = 0; n < kTrophyCount; ++n) EXPECT_EQ(kTrophyCompetition[kEndOfGameDrawOrder[n]], drawn[n]) << n;
    EXPECT_EQ(TextOf(panel->page), "Congratulations, you have proved yourself to be an excellent manager.");
    Pump(4);
}

// The season's end opens the screens through the page seam: one END OF THE
// SEASON per manager with a club, then END OF THE GAME when the career
// reaches the top. CONTINUE answers 1.
TEST_F(EndOfSeason, TheSeasonEndOpensThemAndContinueAnswersOne) {
    g_dedArudoviLeague = 1;
    std::vector<std::string> shown;
    SetScreenRunner([&](int id, void* data, int32_t& argument) {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s || !s->Open(wnd.get(), data, argument)) return kNoScreen;
        s->Show();
        auto& end = static_cast<CSeasonEndScreenBase&>(*s);
        shown.push_back(end.caption.Caption());
        if (end.panel && id == kScreenEndOfSeason) shown.push_back(TextOf(end.panel->page).substr(0, 20));
        const CGfxRect r = end.continueButton.GetScreenRect();
        display->MovePointer(r.left + 30, r.top + 10);
        display->PushClick(r.left + 30, r.top + 10);
        const int answer = s->RunModal(0);
        EXPECT_EQ(end.panel, nullptr) << "CONTINUE deletes the panel";
        shown.push_back(std::to_string(answer));
        return answer;
    });
    CGameWnd game;
    game.RunEndOfSeasonScreens();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "END OF THE SEASON");
    EXPECT_EQ(shown[1], "As manager of " + std::string(club->name).substr(0, 6));
    EXPECT_EQ(shown[2], "1");
    InstallSeams();
    g_dedArudoviLeague = 0;
}

// A scripted last season of a career: the F.A. Cup won and the league
// climbed from tenth to first; the season end shows the verdict with the cup,
// the career step adds the season and, at the top, the end of the game
// counts it with the titles before.
TEST_F(EndOfSeason, AScriptedCareerReachesTheTop) {
    g_dedArudoviLeague = 1;
    for (const int title : {0, 4}) {
        CCareerSeason& s = *manager->history.AddSlot();
        s = CCareerSeason{};
        s.takenPart[title] = 2;
    }
    manager->careerLevel = 11;
    club->leaguePositionAtStart = 9;
    script.position = 0;
    SetCupResult(4, int(kHumanClub), 999);
    std::vector<int> ids;
    std::string verdict;
    uint32_t titles[kTrophyCount] = {};
    SetScreenRunner([&](int id, void* data, int32_t& argument) {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s || !s->Open(wnd.get(), data, argument)) return kNoScreen;
        ids.push_back(id);
        auto& end = static_cast<CSeasonEndScreenBase&>(*s);
        if (id == kScreenEndOfSeason) verdict = TextOf(end.panel->page);
        if (auto* p = dynamic_cast<CEndOfGamePanel*>(end.panel.get())) std::copy(p->titles, p->titles + kTrophyCount, titles);
        return 1;
    });
    CGameWnd game;
    game.RunEndOfSeasonScreens();
    game.RunCareerStep();
    InstallSeams();
    EXPECT_EQ(ids, (std::vector<int>{kScreenEndOfSeason, kScreenEndOfGame}));
    EXPECT_NE(verdict.find("You began the season in the 10th position of"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("have finished as the Champion."), std::string::npos);
    EXPECT_NE(verdict.find("\nYou have also won the F.A. Cup.\n"), std::string::npos);
    EXPECT_EQ(manager->careerLevel, 12u);
    EXPECT_EQ(manager->GetHistoryCount(), 3u);
    EXPECT_EQ(titles[0], 1u) << "the league title of the first season";
    EXPECT_EQ(titles[1], 2u) << "the F.A. Cup before and the one just won";
    for (int t = 2; t < kTrophyCount; ++t) EXPECT_EQ(titles[t], 0u) << t;
    g_dedArudoviLeague = 0;
}

using GoldenEndOfSeason = EndOfSeason;

TEST_F(GoldenEndOfSeason, TheVerdictPanel) {
    g_dedArudoviLeague = 1;
    script.position = 1;
    script.points = 70;
    club->leaguePositionAtStart = 0;
    SetCupResult(4, 999, int(kHumanClub));
    screen = MakeScreen(952);
    ASSERT_NE(screen, nullptr);
    Pump(10);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(100, 10, 480, 450));
    CompareWithGolden(shot, "end_of_season", "screens/career");
    g_dedArudoviLeague = 0;
}

// A screen, a panel or a verdict that cannot be allocated is the game's out
// of memory (the application's "Out of Memory" box), never the library's
// bad_alloc.
TEST_F(EndOfSeason, AFailedAllocationIsTheGamesOutOfMemory) {
    auto open = [&](int id, int32_t argument) {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (s) s->Open(g_displayWnd, club, argument);
    };
    const struct {
        const char* what;
        size_t size;  // 0: every allocation
        std::function<void()> run;
    } cases[] = {
        {"end of season screen", sizeof(CEndOfSeasonScreen), [] { MakeFactoryScreen(952); }},
        {"end of game screen", sizeof(CEndOfGameScreen), [] { MakeFactoryScreen(954); }},
        {"end of season panel", sizeof(CEndOfSeasonPanel), [&] { open(952, 0); }},
        {"end of game panel", sizeof(CEndOfGamePanel), [&] { open(954, 0); }},
        {"verdict", 0, [&] { BuildVerdictText(*club); }},
    };
    for (const auto& c : cases) {
        const AllocationFailure r = WithFailingAllocations(c.size, c.run);
        EXPECT_GE(r.failed, 1) << c.what;
        EXPECT_EQ(r.code, CGFXException::kOutOfMemory) << c.what;
    }
}
