// The day loop's order of steps, a resumed game, the days between seasons,
// the manager purge and the navigator's chain of screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "../competitions/test_world.h"
#include "../competitions/stub_competition.h"
#include "core/exception.h"
#include "game/game.h"
#include "frame/screen_seam.h"
#include "game/seams.h"
#include "world/gameglobals.h"
#include "world/competitionlink.h"
#include "world/countries.h"
#include "world/manager.h"
#include "world/staff.h"
#include "world/team.h"

namespace {
std::vector<std::string> g_log;

// A competition that notes its day and finishes on a given date.
class CRecordingCompetition : public CStubCompetition {
public:
    CRecordingCompetition(int id, CDate first, CDate last) : CStubCompetition(id), id_(id), first_(first), last_(last) {}
    int ProcessDay(const CDate&) override {
        g_log.push_back("C" + std::to_string(id_));
        return 0;
    }
    int IsFinished(const CDate& date) override {
        g_log.push_back("F" + std::to_string(id_));
        return last_.IsBefore(date);
    }
    CDate* GetFirstDate(CDate* out) override {
        *out = first_;
        return out;
    }
    CDate* GetLastDate(CDate* out) override {
        *out = last_;
        return out;
    }

private:
    int id_;
    CDate first_, last_;
};

class GameLoop : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        g_log.clear();
        for (int id = 0; id < kNumCompetitions; ++id)
            g_competitions[id] = new CRecordingCompetition(id, CDate(4, 1, 1997), CDate(5, 1, 1997));
        game.calendar.sundayStep = [] { g_log.push_back("sunday"); };
        game.calendar.notices = [] { g_log.push_back("notices"); };
        game.calendar.weeklyUpdate = [] { g_log.push_back("saturday"); };
        game.calendar.startSeason = [] { g_log.push_back("start"); };
        game.calendar.endSeason = [] { g_log.push_back("end"); };
        g_gameLoaded = 0;
    }
    void TearDown() override {
        ResetGameState();
        InstallSeams();
    }
    static std::vector<std::string> Pass(int from) {
        std::vector<std::string> v;
        for (int id = from; id >= 0; --id) v.push_back("C" + std::to_string(id));
        return v;
    }
    static std::vector<std::string> Finished(int upTo) {
        std::vector<std::string> v;
        for (int id = 0; id <= upTo; ++id) v.push_back("F" + std::to_string(id));
        return v;
    }
    static void Add(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }
    CGameWnd game;
};
}  // namespace

TEST_F(GameLoop, DaysRunTheirStepsInOrder) {
    // Saturday 4 and Sunday 5 January 1997; the competitions end on the 5th.
    g_currentDate = CDate(4, 1, 1997);
    game.RunDays();
    std::vector<std::string> want = {"notices"};
    Add(want, Pass(13));
    want.push_back("saturday");
    Add(want, Finished(0));   // the test stops at the first that has not finished
    want.push_back("sunday");
    want.push_back("notices");
    Add(want, Pass(13));
    Add(want, Finished(0));
    want.push_back("notices");   // Monday 6th: every competition has finished
    Add(want, Pass(13));
    Add(want, Finished(13));
    EXPECT_EQ(g_log, want);
    // The date moves on after the last day too.
    EXPECT_TRUE(g_currentDate == CDate(7, 1, 1997));
    EXPECT_EQ(g_currentCompetition, nullptr);
}

TEST_F(GameLoop, ALoadedGameResumesAtTheSavedCompetition) {
    // Saved on Sunday 5 January while competition 5 played its day.
    g_currentDate = CDate(5, 1, 1997);
    g_gameLoaded = 1;
    g_currentCompetitionId = 5;
    game.RunDays();
    std::vector<std::string> want = Pass(5);   // no Sunday step and no notices again
    Add(want, Finished(0));
    want.push_back("notices");
    Add(want, Pass(13));
    Add(want, Finished(13));
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(g_gameLoaded, 0);
}

TEST_F(GameLoop, ALoadedSaturdayStillRunsTheWeeklyUpdate) {
    g_currentDate = CDate(4, 1, 1997);
    g_gameLoaded = 1;
    g_currentCompetitionId = 0;
    for (int id = 0; id < kNumCompetitions; ++id) {
        delete g_competitions[id];
        g_competitions[id] = new CRecordingCompetition(id, CDate(4, 1, 1997), CDate(3, 1, 1997));
    }
    game.RunDays();
    std::vector<std::string> want = {"C0", "saturday"};
    Add(want, Finished(13));
    EXPECT_EQ(g_log, want);
}

TEST_F(GameLoop, DaysBetweenSeasonsRunOnlyTheWeekSteps) {
    // Next season starts on Sunday 12 January: Thursday 9th to Saturday 11th
    // pass with the Saturday step only; the 12th gets its Sunday step here and
    // again in the day loop.
    for (int id = 0; id < kNumCompetitions; ++id) {
        delete g_competitions[id];
        g_competitions[id] = new CRecordingCompetition(id, CDate(12, 1, 1997), CDate(20, 1, 1997));
    }
    g_currentDate = CDate(9, 1, 1997);
    game.AdvanceToNewSeason();
    EXPECT_EQ(g_log, (std::vector<std::string>{"saturday", "sunday"}));
    EXPECT_TRUE(g_currentDate == CDate(12, 1, 1997));
    g_log.clear();
    g_managers.Add(0xFFFF);
    game.simulateSeasons = 1;   // no human club needed
    game.StartSeason();
    g_currentDate = CDate(12, 1, 1997);
    game.calendar.notices = [] { throw CGFXException("", CGFXException::kAbort); };
    EXPECT_THROW(game.RunDays(), CGFXException);
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "sunday"}));
}

// The top division's first date, moved back to the first date of any
// competition already under way on it; a date that is no date is never taken.
TEST_F(GameLoop, NewGameStartsOnTheEarliestFirstDate) {
    const struct {
        const char* what;
        CDate top, cup;   // first dates of competitions 0 and 7
        CDate start;
    } cases[] = {
        {"dates as given", CDate(16, 8, 1997), CDate(2, 8, 1997), CDate(2, 8, 1997)},
        {"no date at the top", CDate(), CDate(2, 8, 1997), CDate(1, 1, 1997)},
        {"an impossible date at the top", CDate(31, 2, 1997), CDate(2, 8, 1997), CDate(1, 1, 1997)},
        {"an impossible date in a cup", CDate(16, 8, 1997), CDate(0, 0, 1997), CDate(9, 8, 1997)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int id = 0; id < kNumCompetitions; ++id) {
            delete g_competitions[id];
            const CDate first = id == 0 ? c.top : id == 7 ? c.cup : id == 3 ? CDate(9, 8, 1997) : CDate(16, 8, 1997);
            g_competitions[id] = new CRecordingCompetition(id, first, CDate(1, 5, 1998));
        }
        g_currentDate = CDate(1, 1, 1997);
        game.SetStartDate();
        EXPECT_TRUE(g_currentDate == c.start) << int(g_currentDate.day) << "/" << int(g_currentDate.month) << "/"
                                               << g_currentDate.year;
        EXPECT_EQ(g_currentCompetition, nullptr);
    }
}

TEST_F(GameLoop, SeasonStartPurgesAndRenumbersManagers) {
    testworld::Reset();
    CTeam* x = testworld::AddTeam(10, "X");
    CTeam* y = testworld::AddTeam(11, "Y");
    CTeam* z = testworld::AddTeam(12, "Z");
    x->humanManager = 0;
    y->humanManager = 2;
    z->humanManager = 0;   // names another manager
    g_managers.Add(10);
    g_managers.Add(0xFFFF);
    g_managers.Add(11);
    g_managers.Add(12);
    std::snprintf(g_managers.data[2].name, sizeof g_managers.data[2].name, "C");
    EXPECT_EQ(CGameWnd::PurgeManagers(), 2);
    EXPECT_EQ(g_managers.data[0].club, 10u);
    EXPECT_EQ(g_managers.data[1].club, 11u);
    EXPECT_STREQ(g_managers.data[1].name, "C");
    EXPECT_EQ(y->humanManager, 1u);
    EXPECT_EQ(x->humanManager, 0u);

    // With nobody left the game ends: the start menu returns.
    g_managers.Clear();
    EXPECT_EQ(CGameWnd::PurgeManagers(), 0);
    try {
        game.StartSeason();
        FAIL() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kLeaveGame);
        EXPECT_STREQ(e.text, "");
    }
    g_world.Clear();
}

TEST_F(GameLoop, OffersScreenFromTheSecondSeasonOfACareer) {
    testworld::Reset();
    testworld::AddTeam(10, "X")->humanManager = 0;
    g_managers.Add(10);
    std::vector<int> shown;
    g_interactive = 1;
    SetScreenRunner([&](int id, void*, int32_t&) {
        shown.push_back(id);
        return 1;
    });
    g_dedArudoviLeague = 1;
    g_currentDate = CDate(9, 8, 1997);
    game.StartSeason();
    EXPECT_TRUE(shown.empty());
    g_currentDate = CDate(8, 8, 1998);
    game.StartSeason();
    EXPECT_EQ(shown, std::vector<int>{kScreenOffersSelection});
    g_dedArudoviLeague = 0;
    g_interactive = 0;
    g_world.Clear();
}

// The navigator over scripted answers.
namespace {
struct Step {
    int answer;
    int32_t argumentOut;
};
}  // namespace

TEST_F(GameLoop, ScreenChainFollowsTheAnswers) {
    testworld::Reset();
    CTeam* club = testworld::AddTeam(10, "X");
    CTeam* other = testworld::AddTeam(11, "Y");
    club->humanManager = 0;
    other->humanManager = 1;
    g_managers.Add(10);
    g_managers.Add(11);
    g_interactive = 1;

    struct Case {
        const char* name;
        std::vector<Step> script;
        std::vector<int> wantIds;
        std::vector<int32_t> wantArguments;
        bool sackOnSecond;
        bool leaves;
    };
    const Case cases[] = {
        {"continue at once", {{918, 0}}, {900}, {5}, false, false},
        {"through two screens", {{927, 7}, {923, 9}, {918, 0}}, {900, 927, 923}, {5, 7, 9}, false, false},
        {"an id without a screen ends it", {{1, 0}}, {900}, {5}, false, false},
        {"958 makes no screen", {{958, 0}}, {900}, {5}, false, false},
        {"leave the game", {{927, 0}, {20030, 0}}, {900, 927}, {5, 0}, false, true},
        {"sacked while another manager plays on", {{944, 0}, {900, 0}}, {900, 944}, {5, 0}, true, false},
        {"a screen that cannot open goes back to the hub", {{927, 3}, {kNoScreen, 0}, {918, 0}}, {900, 927, 900},
         {5, 3, 0}, false, false},
        {"a hub that cannot open ends the turn", {{kNoScreen, 0}}, {900}, {5}, false, false},
    };
    for (const Case& c : cases) {
        club->humanManager = 0;
        std::vector<int> ids;
        std::vector<int32_t> arguments;
        size_t step = 0;
        SetScreenRunner([&](int id, void*, int32_t& argument) {
            ids.push_back(id);
            arguments.push_back(argument);
            const Step s = step < c.script.size() ? c.script[step] : Step{918, 0};
            ++step;
            if (c.sackOnSecond && step == 2) club->humanManager = 0xFFFF;
            argument = s.argumentOut;
            return s.answer;
        });
        bool left = false;
        try {
            CGameWnd::RunScreenChain(club, 900, 5);
        } catch (const CGFXException& e) {
            left = e.code == CGFXException::kLeaveGame;
        }
        EXPECT_EQ(left, c.leaves) << c.name;
        EXPECT_EQ(ids, c.wantIds) << c.name;
        EXPECT_EQ(arguments, c.wantArguments) << c.name;
    }

    // The only manager sacked: the game ends.
    other->humanManager = 0xFFFF;
    club->humanManager = 0;
    SetScreenRunner([&](int, void*, int32_t&) {
        club->humanManager = 0xFFFF;
        return 900;
    });
    EXPECT_THROW(CGameWnd::RunScreenChain(club, 900, 0), CGFXException);

    // A chain for a club without a manager runs no screen.
    int runs = 0;
    SetScreenRunner([&](int, void*, int32_t&) { return ++runs, 918; });
    other->humanManager = 1;
    CGameWnd::RunScreenChain(club, 900, 0);
    EXPECT_EQ(runs, 0);
    g_interactive = 0;
    g_world.Clear();
}

TEST(ScreenSeam, HeadlessRunsTakeTheDefaultAnswer) {
    int runs = 0;
    SetScreenRunner([&](int, void*, int32_t&) { return ++runs, 5; });
    g_interactive = 0;
    int32_t argument = 3;
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 77);
    EXPECT_EQ(argument, 3);
    EXPECT_EQ(runs, 0);
    g_interactive = 1;
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 5);
    EXPECT_EQ(runs, 1);
    SetScreenRunner(nullptr);
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 77);
    g_interactive = 0;
    int factory = 0;
    for (int id = 0; id < 21000; ++id) factory += IsFactoryScreen(id);
    EXPECT_EQ(factory, 32);
    EXPECT_FALSE(IsFactoryScreen(918));
    InstallSeams();
}

// The game's runner is installed with the program's start, before its
// window: it shows nothing until it says it is ready.
TEST(ScreenSeam, ARunnerNotYetReadyTakesTheDefaultAnswer) {
    int runs = 0;
    bool ready = false;
    SetScreenRunner([&](int, void*, int32_t&) { return ++runs, 5; }, [&] { return ready; });
    g_interactive = 1;
    int32_t argument = 3;
    EXPECT_FALSE(CanShowPages());
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 77);
    ready = true;
    EXPECT_TRUE(CanShowPages());
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 5);
    EXPECT_EQ(runs, 1);
    // The game's own, with no main window up.
    InstallSeams();
    EXPECT_TRUE(HasScreenRunner());
    EXPECT_FALSE(CanShowPages());
    EXPECT_EQ(RunScreen(921, nullptr, argument, 77), 77);
    EXPECT_EQ(argument, 3);
    g_interactive = 0;
}

TEST_F(GameLoop, ASeasonThatCannotRollOverEndsTheGameWithAMessage) {
    // The registry holds no divisions: the rollover cannot set up a season.
    game.simulateSeasons = 0;
    g_currentDate = CDate(6, 1, 1997);
    try {
        game.EndSeason();
        FAIL() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_STREQ(e.text, "The new season could not be set up: a division is missing.");
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"end"}));
}

// A season whose last day cannot come (a date far ahead) stops the day loop
// with the reason 400 days after its first match day instead of running on
// for ever; one that ends on its 400th day is played to its end, and the days
// of a new game before the season's first match day do not count.
TEST_F(GameLoop, ADayLoopThatNeverEndsItsSeasonStopsWithAMessage) {
    const CDate start(2, 8, 1997), newGame(1, 1, 1997);
    const struct {
        CDate from, last;
        bool stops;
    } cases[] = {{start, CDate(start).AddDays(398), false},
                 {start, CDate(start).AddDays(399), true},
                 {start, CDate(1, 1, 2650), true},
                 {newGame, CDate(start).AddDays(398), false},
                 {newGame, CDate(1, 1, 2650), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from.month) << ": " << int(c.last.day) << "/" << int(c.last.month)
                                        << "/" << c.last.year);
        for (int id = 0; id < kNumCompetitions; ++id) {
            delete g_competitions[id];
            g_competitions[id] = new CRecordingCompetition(id, start, id == 4 ? c.last : CDate(17, 5, 1998));
        }
        g_currentDate = c.from;
        bool stopped = false;
        try {
            game.RunDays();
        } catch (const CGFXException& e) {
            stopped = true;
            EXPECT_EQ(e.code, CGFXException::kGeneral);
            EXPECT_STREQ(e.text, "The season has not ended after 400 days: a competition's dates are damaged.");
        }
        EXPECT_EQ(stopped, c.stops);
        EXPECT_TRUE(g_currentDate == CDate(start).AddDays(400)) << "400 days of the season played";
    }
}

TEST_F(GameLoop, EndOfSeasonPagesOnlyInACareerGameLastManagerFirst) {
    testworld::Reset();
    CTeam* x = testworld::AddTeam(10, "X");
    CTeam* y = testworld::AddTeam(11, "Y");
    x->humanManager = 0;
    y->humanManager = 2;
    g_managers.Add(10);
    g_managers.Add(0xFFFF);
    g_managers.Add(11);
    std::vector<std::pair<int, void*>> shown;
    g_interactive = 1;
    SetScreenRunner([&](int id, void* data, int32_t&) {
        shown.push_back({id, data});
        return 0;
    });
    g_dedArudoviLeague = 0;
    game.RunEndOfSeasonScreens();
    EXPECT_TRUE(shown.empty());
    g_dedArudoviLeague = 1;
    game.RunEndOfSeasonScreens();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<int, void*>{kScreenEndOfSeason, y}));
    EXPECT_EQ(shown[1], (std::pair<int, void*>{kScreenEndOfSeason, x}));
    // No manager at all: the game ends.
    g_managers.Clear();
    EXPECT_THROW(game.RunEndOfSeasonScreens(), CGFXException);
    g_dedArudoviLeague = 0;
    g_interactive = 0;
    g_world.Clear();
}

// At the Trainer level the human clubs get their staff: an assistant manager
// of level 10 with a short name, a physiotherapist and the six coaches of
// level 10 - objective / 2, with full names; a manager without a club gets none.
TEST_F(GameLoop, TrainerLevelStaffsTheHumanClubs) {
    testworld::Reset();
    g_nameGen.Load();
    struct Case {
        uint16_t club;
        uint32_t objective, level;
    } cases[] = {{10, 0, 10}, {11, 7, 7}, {12, 12, 4}};
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        CTeam* t = testworld::AddTeam(cases[i].club, "Club");
        t->objective = cases[i].objective;
        t->humanManager = i;
        g_managers.Add(cases[i].club);
    }
    g_managers.Add(0xFFFF);
    CTeam* computer = testworld::AddTeam(13, "Computer");
    for (int trainer : {0, 1}) {
        SCOPED_TRACE(trainer ? "Trainer level" : "other levels");
        g_trainerLevel = trainer;
        game.SetUpManagers();
        for (const Case& c : cases) {
            CTeam* t = testworld::Team(c.club);
            for (uint32_t category : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u}) {
                const CStaff* s = t->GetStaff(category);
                if (!trainer) {
                    EXPECT_EQ(s, nullptr) << category;
                    continue;
                }
                ASSERT_NE(s, nullptr) << c.club << " " << category;
                EXPECT_EQ(s->category, category);
                EXPECT_EQ(s->level, category == 8 ? 10u : c.level) << c.club << " " << category;
                EXPECT_GT(s->wage, 0) << category;
                // "F. Surname" for the assistant, "First Surname" for the others.
                ASSERT_GE(s->name.size(), 4u);
                EXPECT_EQ(s->name.compare(1, 2, ". ") == 0, category == 8) << s->name;
            }
            for (uint32_t category : {7u, 9u, 10u, 11u, 12u}) EXPECT_EQ(t->GetStaff(category), nullptr) << category;
        }
        for (uint32_t category = 0; category <= 12; ++category) EXPECT_EQ(computer->GetStaff(category), nullptr);
    }
    g_world.Clear();
}

// The career step adds every manager's season; in a career game the END OF
// THE GAME screen comes once, at the season a manager's level reaches 12.
TEST_F(GameLoop, TheEndOfTheGameComesOnceAtTheTopOfACareer) {
    struct Answers : CWorldCompetitionLink {
        int GetPosition(int, int) override { return 0; }   // champions
        int IsObjectiveMet(int, int) override { return 1; }
    } answers;
    SetWorldCompetitionLink(&answers);
    testworld::Reset();
    for (uint16_t club : {10, 11, 12}) {
        CTeam* t = testworld::AddTeam(club, "Club");
        t->humanManager = uint32_t(club - 10);
        t->leaguePositionAtStart = 9;   // tenth to first: more than three places
        g_managers.Add(club);
    }
    g_managers.data[0].careerLevel = 11;
    g_managers.data[1].careerLevel = 12;   // at the top already
    g_managers.data[2].careerLevel = 11;
    std::vector<int32_t> shown;
    g_interactive = 1;
    SetScreenRunner([&](int id, void* data, int32_t& argument) {
        EXPECT_EQ(id, kScreenEndOfGame);
        EXPECT_EQ(data, nullptr);
        shown.push_back(argument);
        return 0;
    });
    g_currentDate = CDate(20, 6, 1998);
    g_dedArudoviLeague = 0;
    game.RunCareerStep();   // a club game: history only
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(g_managers.data[0].careerLevel, 11u);
    g_dedArudoviLeague = 1;
    game.RunCareerStep();
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 0}));   // the last manager first
    shown.clear();
    game.RunCareerStep();   // the next season: at the top, no screen again
    EXPECT_TRUE(shown.empty());
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_managers.data[i].careerLevel, 12u) << i;
        EXPECT_EQ(g_managers.data[i].GetHistoryCount(), 3u) << i;
    }
    SetWorldCompetitionLink(nullptr);
    g_dedArudoviLeague = 0;
    g_interactive = 0;
    g_world.Clear();
}
