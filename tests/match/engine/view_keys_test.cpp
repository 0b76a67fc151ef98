// The match viewer's keys and the controller's choice of takers.
#include <set>

#include "view_fixture.h"

namespace {

constexpr int kEsc = 0x01, kR = 0x13, kP = 0x19, kD = 0x20, kH = 0x23, kX = 0x2D, kLeftCtrl = 0x1D;
constexpr int kRightCtrl = 0x11D;
constexpr int kF1 = 0x3B, kF2 = 0x3C, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43;

class MatchKeys : public ViewFixture {
protected:
    void Press(int key, uint32_t at) {
        Window().now = at;
        view->OnKey(key, 0);
    }
};

// A penalty of side 0 with its user picking the taker: the list is open.
class PlayerChoice : public ViewFixture {
protected:
    void Open(int period = 0, int kicks = 0, bool user = true) {
        Load(0);
        Window().userAtControls = user;
        BallInPlay();
        view->period = period;
        view->shootoutKicks = kicks;
        Side().userPicksTaker = 1;
        view->playState = view->lastRestartKind = 7;
        view->restartSide = 0;
        view->Step();
        ASSERT_EQ(view->choosingTaker, 1);
        ASSERT_EQ(view->humanSide, 0);
    }
    CMatchTeam& Side() { return view->teams[0]; }
    // One frame of the choice at time t with these actions held.
    void Frame(uint32_t t, bool previous, bool next, bool confirm) {
        Window().now = t;
        uint8_t* a = Side().actions;
        a[1] = previous;
        a[3] = next;
        a[5] = confirm;
        view->SelectPlayerByController();
    }
};

}  // namespace

TEST_F(MatchKeys, LeftCtrlWithF1ToF7SwitchesTheDisplay) {
    Load(0);
    struct Case {
        int key, width, height, storedMode;
    };
    const Case cases[] = {{kF1, 320, 200, 0},  {kF2, 320, 240, 1}, {kF1 + 2, 640, 400, 2}, {kF4, 640, 480, 3},
                          {kF5, 800, 600, 4}, {kF6, 1024, 768, 5}, {kF7, 1280, 1024, 5}};
    g_keyDown[kLeftCtrl] = 1;
    for (const Case& c : cases) {
        view->OnKey(c.key | 0x10000, 0);  // only the low 16 bits count
        EXPECT_EQ(Window().resolutionWidth, c.width) << c.key;
        EXPECT_EQ(Window().resolutionHeight, c.height) << c.key;
        // 1280 x 1024 has no stored index: the saved options stay valid.
        EXPECT_EQ(day->options.displayMode, c.storedMode) << c.key;
        EXPECT_EQ(view->width, c.width);
    }
    // R and F8 are taken; other keys go to the screens' own handling.
    view->OnKey(kR, 0);
    view->OnKey(kF8, 0);
    EXPECT_EQ(Window().defaultKeys, 0);
    EXPECT_EQ(day->options.camera, 8);
    view->OnKey(kX, 0);
    EXPECT_EQ(Window().defaultKeys, 1);
    // The right Ctrl key is no Ctrl here: F2 is an unlisted key.
    g_keyDown[kLeftCtrl] = 0;
    g_keyDown[kRightCtrl] = 1;
    Window().resolutionWidth = 0;
    view->OnKey(kF2, 0);
    EXPECT_EQ(Window().resolutionWidth, 0);
    EXPECT_EQ(Window().defaultKeys, 1);
}

TEST_F(MatchKeys, OpeningTheViewAsksForTheOptionsDisplayMode) {
    const struct {
        int displayMode, width, height;
    } cases[] = {{0, 320, 200}, {1, 320, 240}, {2, 640, 400}, {4, 800, 600}, {5, 1024, 768}};
    for (const auto& c : cases) {
        Load(4);
        day->options.displayMode = c.displayMode;
        // The viewer leaves after its first frame.
        Window().beforeFrame = [this](uint32_t) { view->OnKey(kEsc, 0); };
        view->Run();
        EXPECT_EQ(Window().resolutionWidth, c.width) << c.displayMode;
        EXPECT_EQ(Window().resolutionHeight, c.height) << c.displayMode;
        EXPECT_EQ(view->width, c.width) << c.displayMode;
        EXPECT_EQ(view->height, c.height) << c.displayMode;
        EXPECT_EQ(day->options.displayMode, c.displayMode);
        EXPECT_FALSE(Window().IsOpen());
    }
    // A pass that opens the window itself (a replay's) asks too.
    day->options.displayMode = 2;
    Window().resolutionWidth = Window().resolutionHeight = 0;
    view->RunModalPass();
    EXPECT_EQ(Window().resolutionWidth, 640);
    EXPECT_EQ(Window().resolutionHeight, 400);
    EXPECT_FALSE(Window().IsOpen());
}

TEST_F(MatchKeys, TheChantNeedsHDPEachWithin300Ms) {
    Load(0);
    view->crowdSounds = 1;
    struct Case {
        uint32_t gapHD, gapDP;
        int plays;
    };
    const Case cases[] = {{299, 299, 1}, {300, 10, 0}, {10, 300, 0}, {0, 0, 1}};
    uint32_t t = 10000;
    for (const Case& c : cases) {
        cues.log.clear();
        Press(kH, t);
        Press(kD, t += c.gapHD);
        Press(kP, t += c.gapDP);
        EXPECT_EQ(cues.Count("HDP"), c.plays) << c.gapHD << " " << c.gapDP;
        t += 5000;
    }
    // A second P within 300 ms of the D plays again; D without H does not.
    cues.log.clear();
    Press(kH, t);
    Press(kD, t += 100);
    Press(kP, t += 100);
    Press(kP, t += 150);
    EXPECT_EQ(cues.Count("HDP"), 2);
    Press(kH, t += 1000);
    Press(kP, t += 10);  // P before D
    Press(kD, t += 10);
    Press(kP, t += 10);
    EXPECT_EQ(cues.Count("HDP"), 3);
    // Without the crowd's sounds nothing plays.
    view->crowdSounds = 0;
    Press(kH, t += 1000);
    Press(kD, t += 10);
    Press(kP, t += 10);
    EXPECT_EQ(cues.Count("HDP"), 3);
}

TEST_F(MatchKeys, EscClosesThePictureFromWhereItStands) {
    Load(0);
    struct Case {
        int32_t closing, opening, expected;
    };
    // Opening curtain 500 ms from its end; opened; already closing; the
    // first frame, when the curtain has not moved yet: closed at once.
    const Case cases[] = {{0, 5500, 500}, {0, 0, 1000}, {300, 0, 300}, {2000, 0, 1000}, {0, 6000, 1}};
    for (const Case& c : cases) {
        view->endCountdown = c.closing;
        view->openingTimer = c.opening;
        view->holdForCaption = 1;
        view->quit = 0;
        view->OnKey(kEsc, 0);
        EXPECT_EQ(view->endCountdown, c.expected) << c.closing << " " << c.opening;
        EXPECT_EQ(view->holdForCaption, 0);
        EXPECT_EQ(view->quit, 1);
    }
}

TEST_F(MatchKeys, F1RequestsATeamChangeInPlayedAndWatchedMatches) {
    struct Case {
        int mode, period, replaying;
        bool toggles;
    };
    const Case cases[] = {{0, 0, 0, true}, {4, 1, 0, true}, {2, 0, 0, false}, {3, 0, 0, false},
                          {0, 4, 0, false}, {0, 0, 1, false}};
    for (const Case& c : cases) {
        Load(c.mode);
        view->period = c.period;
        g_replaying = c.replaying;
        view->OnKey(kF1, 0);
        EXPECT_EQ(view->teamChangeRequested != 0, c.toggles) << c.mode << " " << c.period << " " << c.replaying;
        view->OnKey(kF1, 0);
        EXPECT_EQ(view->teamChangeRequested, 0);
        g_replaying = 0;
    }
}

TEST_F(MatchKeys, F4PausesAndStatesTheScore) {
    Load(0);
    view->commentaryOn = 1;
    view->teams[0].goals = 2;
    view->teams[1].goals = 1;
    view->openingTimer = 3000;
    view->captionTimer = 2500;
    const uint32_t seed = GetMatchRandomSeed();
    view->OnKey(kF4, 0);
    EXPECT_EQ(view->paused, 1);
    // The opening ends; a caption on screen stays.
    EXPECT_EQ(view->openingTimer, 0);
    EXPECT_EQ(view->captionTimer, 2500);
    EXPECT_EQ(cues.Count("say Lat 2 1 0"), 1);
    EXPECT_EQ(GetMatchRandomSeed(), seed);
    view->OnKey(kF4, 0);  // going on is silent
    EXPECT_EQ(view->paused, 0);
    EXPECT_EQ(cues.Count("say Lat 2 1 0"), 1);
    // In the shoot-out the pause is silent; with the list open or the
    // picture closing F4 does nothing.
    view->period = 4;
    view->OnKey(kF4, 0);
    EXPECT_EQ(view->paused, 1);
    EXPECT_EQ(cues.Count("say Lat 2 1 0"), 1);
    view->OnKey(kF4, 0);
    view->choosingTaker = 1;
    view->OnKey(kF4, 0);
    EXPECT_EQ(view->paused, 0);
    view->choosingTaker = 0;
    view->endCountdown = 500;
    view->OnKey(kF4, 0);
    EXPECT_EQ(view->paused, 0);
}

TEST_F(MatchKeys, CameraKeysWriteTheMatchOptions) {
    Load(0);
    struct Case {
        int key, lastFixed, current, autoCamera;
        int camera, autoWord;
    };
    const Case cases[] = {
        {kF5, 0, 0, 1, 7, -1},  {kF5, 3, 8, 1, 2, -1},   {kF6, 7, 7, 1, 0, -1},  {kF7, 0, 10, 1, 8, -1},
        {kF7, 0, 8, 1, 9, -1},  {kF7, 0, 9, 1, 8, -1},   {kF8, 2, 3, 1, 10, -1}, {kF9, 0, 0, 1, -1, 0},
        {kF9, 0, 0, 0, -1, 1},
    };
    for (const Case& c : cases) {
        day->options.camera = 5;
        day->options.autoCamera = 2;
        view->lastFixedCamera = c.lastFixed;
        view->cameraMode = c.current;
        view->autoCamera = uint8_t(c.autoCamera);
        view->OnKey(c.key, 0);
        EXPECT_EQ(day->options.camera, c.camera < 0 ? 5 : c.camera) << c.key << " from " << c.current;
        EXPECT_EQ(day->options.autoCamera, c.autoWord < 0 ? 2 : c.autoWord) << c.key;
    }
    // The next frame takes the options' camera up.
    view->OnKey(kF8, 0);
    view->CameraStep();
    EXPECT_EQ(view->cameraMode, 10);
}

TEST_F(PlayerChoice, HeldNextStepsAtOnceThenEvery250Ms) {
    Open();
    const int32_t n = Side().figureCount;
    const int32_t start = view->takerIndex;
    struct Step {
        uint32_t t;
        bool next;
        int32_t moved;  // steps from the start so far
    };
    const Step steps[] = {{1000, true, 1}, {1016, true, 1}, {1249, true, 1}, {1250, true, 2}, {1499, true, 2},
                          {1500, true, 3}, {1510, false, 3}, {1520, true, 4}, {1530, true, 4}};
    for (const Step& s : steps) {
        Frame(s.t, false, s.next, false);
        EXPECT_EQ(view->takerIndex, (start + s.moved) % n) << s.t;
    }
    // Before anything is confirmed the highlighted player is the taker.
    EXPECT_EQ(view->restartTaker, Side().Figure(view->takerIndex));
    EXPECT_TRUE(view->restartTaker->controlled);
    // "Previous" goes back, and wraps.
    Frame(2000, true, false, false);
    EXPECT_EQ(view->takerIndex, (start + 3) % n);
}

TEST_F(PlayerChoice, ConfirmActsOnceAndTwoActionsTogetherDoNothing) {
    Open();
    const int32_t at = view->takerIndex;
    Frame(1000, false, true, true);  // next and confirm together
    Frame(1016, true, false, true);
    EXPECT_EQ(view->takerIndex, at);
    EXPECT_EQ(view->choiceCount, 0);
    EXPECT_EQ(Side().userPicksTaker, 1);
    Frame(1032, false, false, true);
    EXPECT_EQ(view->choiceCount, 1);
    EXPECT_EQ(Side().userPicksTaker, 0);  // one taker outside the shoot-out
    EXPECT_EQ(view->restartTaker, Side().Figure(at));
    EXPECT_TRUE(Side().takerQueue.empty());
    EXPECT_EQ(Side().Figure(at)->shootoutOrder, 0);
    // The list closes once the confirm is let go.
    view->inputDevices[0]->SetAction(5, 1, 1040, 0);
    Window().now = 1048;
    view->OnTick();
    EXPECT_EQ(view->choosingTaker, 1);
    view->inputDevices[0]->SetAction(5, 0, 1060, 0);
    Window().now = 1064;
    view->OnTick();
    EXPECT_EQ(view->choosingTaker, 0);
}

TEST_F(PlayerChoice, TheFirstShootoutChoiceOrdersFiveTakers) {
    Open(4, 2);
    std::vector<CMatchPlayer*> chosen;
    uint32_t t = 1000;
    for (int k = 0; k < 5; ++k) {
        chosen.push_back(Side().Figure(view->takerIndex));
        Frame(t += 100, false, false, true);
        Frame(t += 100, false, false, false);
    }
    EXPECT_EQ(Side().userPicksTaker, 0);
    EXPECT_EQ(view->choiceCount, 5);
    std::set<CMatchPlayer*> distinct(chosen.begin(), chosen.end());
    EXPECT_EQ(distinct.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(chosen[size_t(k)]->shootoutOrder, 2 / 2 + k + 1) << k;
    // The first is the taker now; the other four wait in order.
    EXPECT_EQ(view->restartTaker, chosen[0]);
    ASSERT_EQ(Side().takerQueue.size(), 4u);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(Side().takerQueue[size_t(k - 1)], chosen[size_t(k)]);
}

TEST_F(PlayerChoice, OrderedPlayersAreSkippedBothWays) {
    Open(4, 10);
    const int32_t n = Side().figureCount;
    const int32_t at = view->takerIndex;
    for (int d : {1, 2, -1, -2, 3}) Side().Figure(((at + d) % n + n) % n)->shootoutOrder = 1;
    Frame(1000, false, true, false);
    EXPECT_EQ(view->takerIndex, (at + 4) % n);
    Frame(1300, true, false, false);
    EXPECT_EQ(view->takerIndex, at);
    Frame(1600, true, false, false);
    EXPECT_EQ(view->takerIndex, (at - 3 + n) % n);
    // From the tenth kick on each choice picks one.
    Frame(1900, false, false, true);
    EXPECT_EQ(Side().userPicksTaker, 0);
    EXPECT_EQ(Side().Figure((at - 3 + n) % n)->shootoutOrder, 5 + 1);
}

TEST_F(PlayerChoice, WithEveryPlayerOrderedTheCursorStopsAfterOneRound) {
    Open(4, 2);
    const int32_t at = view->takerIndex;
    for (CMatchPlayer& f : Side().Figures()) f.shootoutOrder = 7;
    Frame(1000, false, true, false);
    EXPECT_EQ(view->takerIndex, at);
    Frame(1300, true, false, false);
    EXPECT_EQ(view->takerIndex, at);
    Frame(1600, false, false, true);
    EXPECT_EQ(view->choiceCount, 1);
    EXPECT_EQ(Side().userPicksTaker, 1);  // it goes on, and four more confirms end it
    for (uint32_t t = 1650; t < 2450; t += 200) {
        Frame(t, false, false, false);
        Frame(t + 100, false, false, true);
    }
    EXPECT_EQ(view->choiceCount, 5);
    EXPECT_EQ(Side().userPicksTaker, 0);
    // A side without players ends its choice at once.
    const int32_t count = Side().figureCount;
    Side().figureCount = 0;
    Side().userPicksTaker = 1;
    Frame(2600, false, true, false);
    EXPECT_EQ(Side().userPicksTaker, 0);
    Side().figureCount = count;
}

TEST_F(PlayerChoice, WithNobodyAtTheControlsTheProposedTakerStands) {
    Open(4, 0, false);
    CMatchPlayer* proposed = view->restartTaker;
    Frame(1000, false, true, false);
    EXPECT_EQ(Side().userPicksTaker, 0);
    EXPECT_EQ(view->restartTaker, proposed);
    EXPECT_EQ(view->choiceCount, 0);
}
