// The replay: how much is re-run silently before the shown stretch, that a
// replay leaves the match exactly where it stood (state, goals, statistics),
// and that it repeats no goal, event or match-day call.
#include "match/engine/view_fixture.h"

namespace {

constexpr int32_t M = kFixedOne;

// The headless display, noting where each modal pass starts.
struct CountingWindow : CHeadlessMatchWindow {
    std::vector<int32_t> passStarts;
    bool Open(CMatchView& view) override {
        passStarts.push_back(view.replayPosition);
        return CHeadlessMatchWindow::Open(view);
    }
};

class ViewReplay : public ViewFixture {
protected:
    CountingWindow* counting = nullptr;

    void LoadCounting(int mode = 3) {
        Load(mode);
        auto w = std::make_unique<CountingWindow>();
        counting = w.get();
        view->window = std::move(w);
    }
};

TEST_F(ViewReplay, ReRunsSilentlyAllButTheShownStretch) {
    struct Case {
        int ticks, kind, silent;
    } cases[] = {{500, 3, 0}, {3000, 6, 1920}, {3000, 3, 2160}, {3000, 2, 2160}, {840, 3, 0}, {841, 3, 1}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        LoadCounting();
        BallInPlay();
        for (int i = 0; i < c.ticks; ++i) view->Step();
        ASSERT_EQ(view->tickRecords.count, c.ticks);
        ASSERT_EQ(view->stoppage, 0);
        view->Whistle(c.kind);
        view->stoppageHold = 1;
        view->restartPending = 1;
        view->Replay();
        ASSERT_EQ(counting->passStarts.size(), 1u);
        EXPECT_EQ(counting->passStarts[0], c.silent) << c.ticks << " ticks, stoppage " << c.kind;
        // Every record was re-run, and nothing is left replaying.
        EXPECT_EQ(view->replayPosition, c.ticks);
        EXPECT_EQ(g_replaying, 0);
        // The keyframes every 1024 ticks.
        EXPECT_EQ(view->keyframes.count, (c.ticks + 1023) / 1024);
    }
}

TEST_F(ViewReplay, WithoutRecordsDoesNothing) {
    LoadCounting();
    view->Step();  // the kick-off's restart records nothing yet
    ASSERT_EQ(view->tickRecords.count, 0);
    view->Replay();
    EXPECT_TRUE(counting->passStarts.empty());
}

TEST_F(ViewReplay, AGoalReplayedRepeatsItsCommentaryButNotTheGoal) {
    Load(3);
    // A shot rolling into the goal at positive x, struck by side 0.
    BallInPlay({view->halfLength - 30 * M, M, 0});
    view->ball.velocity.Set(22000, 0, 0);
    view->ball.lastPlayer = view->ball.lastTouch = view->teams[0].Figure(9);
    view->ball.touchSide = 0;
    day->options.commentary = 1;
    ASSERT_TRUE(StepUntil([&] { return view->stoppage != 0; }, 400));
    ASSERT_EQ(view->stoppage, 6);
    // The scorer's celebration run holds the restart until it ends.
    ReleaseFigures();
    ASSERT_TRUE(StepUntil([&] { return view->stoppageHold == 1; }, 3000));
    view->restartPending = 1;
    ASSERT_EQ(day->goals.count, 1);
    EXPECT_EQ(view->teams[0].goals, 1);
    const uint64_t before = view->StateHash();
    const int goalPhrases = cues.Count("say Gla240 0 0 0");
    // What was queued before is delivered by the replay's end, nothing more.
    const int events = int(screen.events.size()) + view->events.count;
    view->Replay();
    EXPECT_EQ(view->StateHash(), before);
    EXPECT_EQ(day->goals.count, 1);
    EXPECT_EQ(view->teams[0].goals, 1);
    EXPECT_EQ(view->stoppage, 6);
    EXPECT_EQ(view->restartPending, 1);
    EXPECT_EQ(cues.Count("say Gla240 0 0 0"), goalPhrases + 1);
    EXPECT_EQ(int(screen.events.size()), events);
}

// A whole match replayed at every stoppage ends where it ends without.
TEST_F(ViewReplay, EveryStoppageReplayedLeavesTheMatchAsItWas) {
    std::vector<uint64_t> trace[2];
    auto play = [&](bool replays, int& replayed) {
        TearDown();
        SetUp();
        Load(3, true, true, 99);
        replayed = 0;
        for (int guard = 0; guard < 400000 && !view->Over(); ++guard) {
            view->Run();
            trace[replays].push_back(view->StateHash());
            if (!replays || view->Over() || !view->restartPending || view->tickRecords.count == 0) continue;
            const uint64_t h = view->StateHash();
            int32_t goals = day->goals.count;
            int32_t minutes = 0;
            for (const CMatchDayTeam& t : day->teams)
                for (const CMatchDayPlayer& e : t.players) minutes += e.stats.minutesPlayed;
            view->Replay();
            ++replayed;
            EXPECT_EQ(view->StateHash(), h) << "after replay " << replayed;
            EXPECT_EQ(day->goals.count, goals);
            int32_t after = 0;
            for (const CMatchDayTeam& t : day->teams)
                for (const CMatchDayPlayer& e : t.players) after += e.stats.minutesPlayed;
            EXPECT_EQ(after, minutes);
        }
        EXPECT_TRUE(view->Over());
        return view->StateHash();
    };
    int a = 0, b = 0;
    const uint64_t plain = play(false, a);
    const uint64_t replayed = play(true, b);
    EXPECT_EQ(plain, replayed);
    for (size_t i = 0; i < std::min(trace[0].size(), trace[1].size()); ++i)
        if (trace[0][i] != trace[1][i]) {
            ADD_FAILURE() << "first differs after run " << i;
            break;
        }
    EXPECT_GT(b, 3);
}

}  // namespace
