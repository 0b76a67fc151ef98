// The match-day driver with a scripted screen seam: the screens each mode
// shows, the sub-screens and their clubs, leaving the game, the music and
// the managers' options.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "audio/jukebox.h"
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_music.h"
#include "match/engine/match_view.h"
#include "match/match_view.h"
#include "match_test_world.h"
#include "frame/match_random.h"
#include "platform/rand.h"

namespace {

// A jukebox that notes what the match day does with it.
class CFakeMusic : public CMatchMusic {
public:
    CLock lock;
    int volume = 80;
    bool module = true;
    int moduleVolume = 80;
    std::vector<std::string> calls;
    std::vector<int> sequences;
    bool commentaryEnabled = false;

    class Speaker : public CMatchCommentary {
    public:
        explicit Speaker(CFakeMusic& m) : m_(m) {}
        CCommentary* Voice() override { return nullptr; }
        void SetEnabled(bool on) override { m_.commentaryEnabled = on; }
        bool PlaySequence(int n, bool) override {
            m_.sequences.push_back(n);
            return true;
        }

    private:
        CFakeMusic& m_;
    };

    CLock& Lock() override { return lock; }
    int GetVolume() override { return volume; }
    void SetVolume(int p) override {
        volume = p;
        calls.push_back("volume " + std::to_string(p));
    }
    bool HasModule() override { return module; }
    void FadeModule(int p, int ms) override {
        moduleVolume = p;
        calls.push_back("fade " + std::to_string(p) + " " + std::to_string(ms));
    }
    bool IsFadeDone() override { return true; }
    void SetModuleVolume(int p) override { moduleVolume = p; }
    bool IsModulePlaying() override { return module; }
    void DiscardModule() override {
        module = false;
        calls.push_back("discard");
    }
    void PlayCategory(int, int, int, int, int) override {
        module = true;
        moduleVolume = volume;
        calls.push_back("menus");
    }
    std::unique_ptr<CMatchCommentary> NewCommentary() override { return std::make_unique<Speaker>(*this); }
};

struct Shown {
    int id;
    int32_t argument;
    void* data;
    bool musicAside;
    int reopen = -1;   // the match screen's
};

class MatchDriverTest : public ::testing::Test {
protected:
    CTestWorld world;
    std::mt19937 rng{5};
    CMatch m;
    CFakeMusic music;
    std::vector<Shown> shown;
    // The answers each screen gives, in turn; a screen without answers left
    // answers 918 (the report) or plays on and then continues (the match screen).
    std::map<int, std::deque<int>> answers;
    std::map<int, std::deque<int32_t>> results;

    void SetUp() override {
        world.AddClub(1, 60, rng);
        world.AddClub(2, 60, rng);
        world.interactive = true;
        m.homeTeamId = 1;
        m.awayTeamId = 2;
        m.venueTeamId = 1;
        g_currentMatch = &m;
        g_interactive = 1;
        plat::SRand(17);
        ResetMatchMusic();
        SetMatchMusic(&music);
        SetMatchOptionsMachine(nullptr, [] { return 1; });
        SetScreenRunner([this](int id, void* data, int32_t& argument) {
            shown.push_back({id, argument, data, GetMatchMusic() == nullptr,
                             id == kScreenMatch ? static_cast<CMatchScreenPage*>(data)->reopen : -1});
            if (!answers[id].empty()) {
                const int a = answers[id].front();
                answers[id].pop_front();
                if (!results[id].empty()) {
                    argument = results[id].front();
                    results[id].pop_front();
                }
                return a;
            }
            if (id == kScreenMatch) return static_cast<CMatchScreenPage*>(data)->afterView ? 918 : 0;
            if (id == kScreenMatchReport) argument = 0;
            return id == kPagePreMatch ? 0 : 918;
        });
    }
    void TearDown() override {
        InstallSeams();
        SetMatchOptionsMachine(nullptr, nullptr);
        ResetMatchMusic();
        g_currentMatch = nullptr;
    }
    void Human(uint16_t club, int mode, int showPreMatch = 0) {
        world.clubs[club].gate.humanManaged = true;
        CMatchOptions o;
        o.SetDefaults();
        o.mode = mode;
        o.showPreMatch = showPreMatch;
        world.managerOptions[club] = o;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Shown& s : shown) ids.push_back(s.id);
        return ids;
    }
};

}  // namespace

// Results only: the pre-match screen fades the music out, the half-time
// break and the report show, and the music of the menus comes back.
TEST_F(MatchDriverTest, ResultsModeShowsTheBreakAndTheReport) {
    Human(1, 5, 1);
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kPagePreMatch, kScreenMatchReport, kScreenMatchReport}));
    EXPECT_EQ(shown[1].argument, 1);   // half time
    EXPECT_EQ(shown[2].argument, 6);   // the end of the match
    EXPECT_EQ(m.played, 1);
    // No fade without the pre-match page having opened (the fake page never
    // calls it): the volume is only put back, and the music started again.
    EXPECT_EQ(music.volume, 80);
    EXPECT_TRUE(music.module);

    // Without the pre-match screen the music is left alone.
    shown.clear();
    music.calls.clear();
    Human(1, 5, 0);
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatchReport, kScreenMatchReport}));
    EXPECT_EQ(music.calls, (std::vector<std::string>{"volume 80"}));

    // Two computer clubs never see a screen and leave the music alone.
    shown.clear();
    music.calls.clear();
    world.clubs[1].gate.humanManaged = false;
    m.Play(1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(music.calls.empty());
}

TEST_F(MatchDriverTest, PreMatchPageFadesTheMusicWhenItOpens) {
    Human(2, 5, 1);
    answers[kPagePreMatch] = {0};
    SetScreenRunner([this](int id, void* data, int32_t& argument) {
        shown.push_back({id, argument, data, false});
        if (id == kPagePreMatch) {
            auto* page = static_cast<CPreMatchPage*>(data);
            EXPECT_EQ(page->day->teams[1].teamId, 2);
            page->opened(page->context);
            return 0;
        }
        argument = 0;
        return 918;
    });
    m.Play(1);
    const std::vector<std::string> start(music.calls.begin(), music.calls.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::string>{"fade 0 3000", "discard", "volume 80"}));
    EXPECT_EQ(music.calls.back(), "menus");   // nothing plays after the fade: started again
}

// Watching: the match screen with the music set aside, the match played
// through the view, the screen told to rebuild after it, the report, and
// the music back at its volume.
TEST_F(MatchDriverTest, WatchModeRunsTheMatchScreen) {
    Human(1, 4);
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatch, kScreenMatch, kScreenMatchReport}));
    EXPECT_TRUE(shown[0].musicAside);
    EXPECT_TRUE(shown[1].musicAside);
    EXPECT_FALSE(shown[2].musicAside);
    EXPECT_EQ(m.played, 1);
    EXPECT_EQ(music.volume, 80);
    EXPECT_TRUE(music.module);
    EXPECT_EQ(music.calls.front(), "volume 0");
    EXPECT_EQ(music.calls.back(), "menus");
    EXPECT_EQ(g_matchRunning, 0);
    EXPECT_EQ(g_currentMatchOptions, nullptr);
    EXPECT_EQ(world.welcomes, 1);
}

// Highlights and brief: one length of match whatever was chosen, and the
// welcome sequence once after the first stretch when the commentary is on.
TEST_F(MatchDriverTest, HighlightsPlayTheWelcomeOnce) {
    for (int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        Human(1, mode);
        world.managerOptions[1].matchLength = 3;
        world.managerOptions[1].commentary = 1;
        music.sequences.clear();
        int32_t length = -1;
        SetMatchViewFactory(nullptr);
        static int32_t* lengthOut;
        lengthOut = &length;
        SetMatchViewFactory([](CMatchDay& day) -> std::unique_ptr<CMatchViewHost> {
            *lengthOut = day.options.matchLength;
            return CreateStatisticalView(day);
        });
        m.Play(1);
        EXPECT_EQ(length, mode == 4 ? 3 : 1);
        EXPECT_EQ(music.sequences, mode == 4 ? std::vector<int>{} : std::vector<int>{10});
        EXPECT_TRUE(music.commentaryEnabled);
        EXPECT_EQ(world.managerOptions[1].matchLength, 3);   // the record keeps its own
    }
}

// The commentary is switched on at kick-off whatever the options say, so
// the in-match options can turn it on; a welcome due while it is off waits
// until it is on again.
TEST_F(MatchDriverTest, TheCommentaryIsOnFromKickOffAndTheWelcomeWaitsForIt) {
    // The user's commentary switch as each run of the view leaves it.
    static std::vector<int> switches;
    class Scripted : public CMatchViewHost {
    public:
        explicit Scripted(CMatchDay& d) : day(d), inner(CreateStatisticalView(d)) {}
        bool Run() override {
            day.options.commentary = switches[size_t(runs)];
            return ++runs < int(switches.size()) ? true : inner->Run();
        }
        void Replay() override {}
        CMatchDay& day;
        std::unique_ptr<CMatchViewHost> inner;
        int runs = 0;
    };
    SetMatchViewFactory([](CMatchDay& day) -> std::unique_ptr<CMatchViewHost> {
        return std::make_unique<Scripted>(day);
    });
    struct Case {
        int atKickOff;
        std::vector<int> switches;
        std::vector<int> said;   // the sequences played
    } cases[] = {
        {0, {0, 1, 1}, {}},      // off at kick-off: no welcome is due
        {1, {1, 1}, {10}},       // said after the first run
        {1, {0, 0, 1, 1}, {10}}, // turned off in the first run: said once on again
        {1, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.switches));
        Human(1, 2);
        world.managerOptions[1].commentary = c.atKickOff;
        music.sequences.clear();
        music.commentaryEnabled = false;
        switches = c.switches;
        m.Play(1);
        EXPECT_TRUE(music.commentaryEnabled);
        EXPECT_EQ(music.sequences, c.said);
        EXPECT_EQ(m.played, 1);
    }
    SetMatchViewFactory(nullptr);
}

// The sub-screens: the club of the side chosen on the match screen, and the
// statistics screen's argument 1 for the home side, 2 for the away side.
TEST_F(MatchDriverTest, SubScreensOpenWithTheChosenSide) {
    Human(1, 4);
    answers[kScreenMatch] = {kScreenLineUp, kScreenStatistics, 0, 918};
    results[kScreenMatch] = {1, 1, 0, 0};
    answers[kScreenLineUp] = {kScreenMatch};
    answers[kScreenStatistics] = {kScreenMatch};
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatch, kScreenLineUp, kScreenMatch, kScreenStatistics, kScreenMatch,
                                       kScreenMatch, kScreenMatchReport}));
    EXPECT_EQ(shown[1].data, &world.clubs[2]);   // side 1: the away club
    EXPECT_EQ(shown[1].argument, 1);
    EXPECT_EQ(shown[3].data, &world.clubs[2]);
    EXPECT_EQ(shown[3].argument, 2);
    // Back from a sub-screen the match screen opens its window again.
    EXPECT_EQ(shown[0].reopen, 0);
    EXPECT_EQ(shown[2].reopen, 1);
    EXPECT_EQ(shown[5].reopen, 0);
    EXPECT_EQ(m.played, 1);
}

// A sub-screen that cannot be made sends the user back to the match screen;
// a match screen that cannot be made still gives the match its result.
TEST_F(MatchDriverTest, ScreensThatCannotBeMade) {
    Human(1, 4);
    answers[kScreenMatch] = {kScreenTactics};
    answers[kScreenTactics] = {kNoScreen};
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatch, kScreenTactics, kScreenMatch, kScreenMatch, kScreenMatchReport}));
    EXPECT_EQ(m.played, 1);

    shown.clear();
    answers[kScreenMatch] = {kNoScreen};
    answers[kScreenMatchReport] = {kNoScreen};
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatch, kScreenMatchReport}));
    EXPECT_EQ(m.played, 1);
    EXPECT_TRUE(music.module);
}

// Leaving for the start menu from the match screen: the screens end, the
// music comes back, the match is not booked and the driver throws 20030.
TEST_F(MatchDriverTest, LeavingTheGameCleansUpAndThrows) {
    Human(1, 4);
    answers[kScreenMatch] = {kScreenStartMenu};
    try {
        m.Play(1);
        FAIL() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kLeaveGame);
    }
    EXPECT_EQ(world.clubs[1].afterMatch, 0);
    EXPECT_EQ(GetMatchMusic(), &music);
    EXPECT_EQ(music.volume, 80);
    EXPECT_EQ(g_matchRunning, 0);
    EXPECT_EQ(g_currentMatchOptions, nullptr);

    // The same from a sub-screen of the report, in results mode.
    shown.clear();
    Human(1, 5);
    answers[kScreenMatchReport] = {kScreenLineUp, kScreenLineUp};
    results[kScreenMatchReport] = {2, 1};
    answers[kScreenLineUp] = {kScreenMatchReport, kScreenStartMenu};
    EXPECT_THROW(m.Play(1), CGFXException);
    // At half time: the report, the away club's line-up, the report, the home
    // club's line-up, and the user leaves: no report at the end.
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatchReport, kScreenLineUp, kScreenMatchReport, kScreenLineUp}));
    EXPECT_EQ(shown[1].data, &world.clubs[2]);
    EXPECT_EQ(shown[1].argument, 2);
    EXPECT_EQ(shown[3].data, &world.clubs[1]);
    EXPECT_EQ(shown[3].argument, 1);
    EXPECT_EQ(world.clubs[1].afterMatch, 0);
}

// An answer the break loop does not know ends it.
TEST_F(MatchDriverTest, UnknownBreakAnswersEndTheLoop) {
    Human(2, 5);
    answers[kScreenMatchReport] = {12345, 900, 918};
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kScreenMatchReport, kScreenMatchReport, kScreenMatchReport}));
}

// Two human clubs: the home manager's options with the away manager's own
// first-player controls for the second player; the records are not changed,
// and what the match changes stays with it.
TEST_F(MatchDriverTest, TwoHumanManagersShareTheOptions) {
    Human(1, 4);
    Human(2, 3);
    CMatchOptions& home = world.managerOptions[1];
    CMatchOptions& away = world.managerOptions[2];
    home.camera = 2;
    home.player2Device = 0;
    for (uint16_t& k : home.player2Keys) k = 1;
    away.player1Device = 2;
    for (int i = 0; i < 6; ++i) away.player1Keys[i] = uint16_t(40 + i);
    const CMatchOptions homeBefore = home, awayBefore = away;
    CMatchOptions seen;
    static CMatchOptions* seenOut;
    seenOut = &seen;
    SetMatchViewFactory([](CMatchDay& day) -> std::unique_ptr<CMatchViewHost> {
        *seenOut = day.options;
        g_currentMatchOptions->camera = 9;   // the user moves the camera in the match
        return CreateStatisticalView(day);
    });
    m.Play(1);
    EXPECT_EQ(seen.mode, 4);
    EXPECT_EQ(seen.camera, 2);
    EXPECT_EQ(seen.player2Device, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(seen.player2Keys[i], 40 + i);
    EXPECT_EQ(world.optionsWrites, 0);
    EXPECT_EQ(std::memcmp(&world.managerOptions[1], &homeBefore, sizeof homeBefore), 0);
    EXPECT_EQ(std::memcmp(&world.managerOptions[2], &awayBefore, sizeof awayBefore), 0);

    // Only the away club human: his own options, his controls for the second player.
    world.clubs[1].gate.humanManaged = false;
    m.Play(1);
    EXPECT_EQ(seen.mode, 3);
    EXPECT_EQ(seen.player2Device, 2);
    EXPECT_EQ(seen.player2Keys[0], 40);
    // A human club without a manager record plays with the defaults, and no
    // sound device turns the sound off.
    world.managerOptions.erase(2);
    SetMatchOptionsMachine(nullptr, [] { return 0; });
    shown.clear();
    m.Play(1);
    EXPECT_EQ(Ids(), (std::vector<int>{kPagePreMatch, kScreenMatchReport, kScreenMatchReport}));
}

// The game's own jukebox: set aside (g_jukebox null) while the match
// screens run, back afterwards at its volume.
TEST_F(MatchDriverTest, TheGamesJukeboxIsSetAsideDuringTheScreens) {
    SetMatchMusic(nullptr);
    auto jukebox = std::make_unique<CJukebox>();
    g_jukebox = jukebox.get();
    jukebox->musicVolume = 70;
    Human(1, 4);
    std::vector<bool> jukeboxDuring;
    SetScreenRunner([&](int id, void* data, int32_t& argument) {
        jukeboxDuring.push_back(g_jukebox != nullptr);
        if (id == kScreenMatch) return static_cast<CMatchScreenPage*>(data)->afterView ? 918 : 0;
        argument = 0;
        return 918;
    });
    m.Play(1);
    EXPECT_EQ(jukeboxDuring, (std::vector<bool>{false, false, true}));   // two match-screen runs, the report
    EXPECT_EQ(g_jukebox, jukebox.get());
    EXPECT_EQ(jukebox->musicVolume, 70);
    EXPECT_EQ(m.played, 1);
    g_jukebox = nullptr;
}

// Playing on in the 3D match: the view plays the match to its end pass by
// pass, the match screen hears its clock and events, and the result is the
// 3D match's own.
TEST_F(MatchDriverTest, PlayOnRunsTheThreeDimensionalMatch) {
    struct Sink : CMatchScreenSink {
        int clocks = 0, events = 0, hides = 0, reopens = 0, lastMinute = 0;
        void SetClock(int m, int) override {
            ++clocks;
            lastMinute = m;
        }
        void SetScore(int, int) override {}
        void SetPossession(int) override {}
        void AddEvent(int, int, int) override { ++events; }
        void Hide() override { ++hides; }
        void Reopen() override { ++reopens; }
    } sink;
    Human(1, 4);
    world.managerOptions[1].matchLength = 0;
    m.extraTimeIfLevel = 1;
    m.needsWinner = 1;
    SetMatchViewFactory(Create3DMatchViewHost);
    int runs = 0;
    SetScreenRunner([&](int id, void* data, int32_t& argument) {
        shown.push_back({id, argument, data, GetMatchMusic() == nullptr});
        if (id != kScreenMatch) {
            argument = 0;
            return 918;
        }
        auto* page = static_cast<CMatchScreenPage*>(data);
        page->sink = &sink;
        // Play on until the match is over, then continue.
        if (page->day->played) return 918;
        ++runs;
        return 0;
    });
    SetMatchRandomSeed(31);
    m.Play(1);
    EXPECT_EQ(m.played, 1);
    EXPECT_GT(runs, 1);
    EXPECT_GT(sink.clocks, 10);
    EXPECT_GE(sink.lastMinute, 88);
    EXPECT_GT(sink.events, 2);
    EXPECT_EQ(sink.hides, sink.reopens);
    EXPECT_GT(sink.hides, 0);
    // A cup tie has a winner, on penalties when level.
    EXPECT_NE(m.GetWinner(), 0);
    EXPECT_EQ(m.shootoutHeld != 0, m.homeGoals == m.awayGoals);
}
