// Match teams: kits and their fallback, goalkeeper colours, crests, the
// figures of a line-up, the controllers, takers, the controlled figure and
// the per-tick tables.
#include <SDL2/SDL.h>

#include <cstring>
#include <set>

#include "figure_fixture.h"
#include "frame/packagemanager.h"
#include "platform/joystick.h"
#include "toolkit/input_device.h"

namespace {

class Teams : public FigureFixture {
protected:
    std::vector<uint8_t> FileBytes(const char* path) {
        CLoadedFile f;
        f.Open(path);
        return std::vector<uint8_t>(f.data, f.data + f.size);
    }
};

TEST_F(Teams, FileNumbersAreTheLastFourDigits) {
    struct Case {
        uint16_t id;
        const char* number;
    };
    for (const Case c : {Case{5, "0005"}, Case{123, "0123"}, Case{9902, "9902"}, Case{12345, "2345"}, Case{0, "0000"}}) {
        char n[5];
        CMatchTeam::TeamFileNumber(c.id, n);
        EXPECT_STREQ(n, c.number);
    }
}

TEST_F(Teams, KitsComeFromTheClubsFilesElseTheDefault) {
    const std::vector<uint8_t> fallback = FileBytes("DatSim\\paletas\\P96A0000.DAT");
    ASSERT_GE(fallback.size(), 192u);
    PutFile("DatSim\\paletas\\P96A9991.DAT", std::vector<uint8_t>(191, 3));  // too short
    PutFile("DatSim\\paletas\\P96A9992.DAT", Kit(164));
    PutFile("DatSim\\paletas\\P96A9993.DAT", Kit(164, 20));
    PutFile("DatSim\\paletas\\P96B9993.DAT", Kit(152, 30));
    PutFile("DatSim\\paletas\\P96A9994.DAT", Kit(164, 40));  // and no change kit
    struct Case {
        uint16_t home, away;
        std::vector<uint8_t> homeKit, awayKit;
    };
    const std::vector<uint8_t> club1 = FileBytes("DatSim\\paletas\\P96A0001.DAT");
    for (const Case& c : {Case{1, 9990, club1, fallback}, Case{9991, 1, fallback, club1},
                          Case{9992, 9993, Kit(164), Kit(152, 30)}, Case{9992, 9994, Kit(164), fallback}}) {
        day->teams[0].teamId = c.home;
        day->teams[1].teamId = c.away;
        InitTeams();
        for (int s = 0; s < 2; ++s) {
            const CMatchTeam& t = Team(s);
            const std::vector<uint8_t>& kit = s == 0 ? c.homeKit : c.awayKit;
            ASSERT_EQ(0, std::memcmp(t.kit, kit.data(), 192)) << c.home << "-" << c.away << " side " << s;
            EXPECT_EQ(t.shirtColour, kit[176]);
            EXPECT_EQ(0, std::memcmp(view->remapPages[2 * s] + 9, kit.data() + 128, 48));
            const bool light = view->matchPalette[t.shirtColour].green > 100;
            EXPECT_EQ(t.numberColour, light ? 103 : 127);
        }
    }
    // White numbers on the red shirt, dark ones on the white.
    EXPECT_EQ(Team(0).numberColour, 103);
    day->teams[1].teamId = 9993;
    InitTeams();
    EXPECT_EQ(Team(1).numberColour, 127);
}

TEST_F(Teams, AMissingDefaultKitOrKeeperTableIsAFileNotFound) {
    std::string tmpl = ::testing::TempDir() + "vdnodata.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    plat::SetDataRoot(tmpl);
    day->teams[0].teamId = 9990;
    try {
        InitTeams();
        ADD_FAILURE() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kFileNotFound);
        EXPECT_STREQ(e.text, "DatSim\\paletas\\P96A0000.DAT");
    }
    PutFile("DatSim\\paletas\\P96A0000.DAT", Kit(164));
    try {
        InitTeams();
        ADD_FAILURE() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kFileNotFound);
        EXPECT_EQ(std::string(e.text).rfind("DatSim\\paletas\\palpor", 0), 0u) << e.text;
    }
    plat::SetDataRoot("");
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

TEST_F(Teams, KeeperColoursAvoidTheShirtsAndTheOtherKeeper) {
    // Shirts in two of the keepers' own colours.
    PutFile("DatSim\\paletas\\P96A9995.DAT", Kit(146));
    PutFile("DatSim\\paletas\\P96A9996.DAT", Kit(140));
    day->teams[0].teamId = 9995;
    day->teams[1].teamId = 9996;
    std::set<int> homeSeen;
    for (uint32_t n = 1; n <= 300; ++n) {
        SetMatchRandomSeed(n * 0x9E3779B9u);
        InitTeams();
        const CMatchTeam& h = Team(0);
        const CMatchTeam& a = Team(1);
        ASSERT_NE(h.keeperColour, 146);
        ASSERT_NE(a.keeperColour, 140);
        ASSERT_NE(a.keeperColour, 146);
        ASSERT_NE(a.keeperColour, h.keeperColour);
        homeSeen.insert(h.keeperColour);
        // The keeper's page is the table of his colour.
        int k = 0;
        while (CMatchTeam::kKeeperColours[k] != a.keeperColour) ++k;
        char path[48];
        std::snprintf(path, sizeof path, "DatSim\\paletas\\palpor%d.dat", k);
        ASSERT_EQ(0, std::memcmp(view->remapPages[3], FileBytes(path).data(), 256));
    }
    // The home keeper only avoids the home shirt: the away shirt's colour is his too.
    EXPECT_EQ(homeSeen.size(), 7u);
    EXPECT_TRUE(homeSeen.count(140));
}

TEST_F(Teams, CrestsInMatchColoursOrASmallBlank) {
    InitTeams();
    const CMatchTeam& t = Team(0);
    ASSERT_GT(t.crest.width, 2);
    ASSERT_GT(t.smallCrest.width, 2);
    CSurface raw;
    ASSERT_TRUE(raw.LoadImage("DBDat\\MiniEsc\\EQ960001.BMP"));
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x)
            ASSERT_EQ(t.crest.pixels[y * t.crest.pitch + x], view->toMatch[raw.pixels[y * raw.pitch + x]]);
    day->teams[0].teamId = 9990;
    InitTeams();
    EXPECT_EQ(Team(0).crest.width, 2);
    EXPECT_EQ(Team(0).crest.height, 2);
    EXPECT_EQ(Team(0).smallCrest.format, kFormat8);
}

TEST_F(Teams, FiguresFillTheLineUpInSlotOrder) {
    day->teams[1].players[4].roleCode = 0;  // sent off
    day->teams[1].players[3].headingSkill = 90;
    InitTeams();
    const CMatchTeam& away = Team(1);
    EXPECT_EQ(away.figureCount, 10);
    EXPECT_EQ(away.bySlot[4], nullptr);
    EXPECT_EQ(away.bySlot[5], &away.figureStore[4]);
    EXPECT_EQ(away.bySlot[5]->index, 4);
    EXPECT_EQ(away.bySlot[5]->slot, 5);
    int up = 0;
    for (const CMatchPlayer& f : away.Figures()) up += f.upForCorners;
    EXPECT_EQ(up, 1);
    EXPECT_TRUE(away.bySlot[3]->upForCorners);
    // Home: roles 5 and 6 with heading 53 and 54: the better one.
    EXPECT_TRUE(Team(0).bySlot[4]->upForCorners);
    EXPECT_EQ(away.tactics[1], -26 * M);
    EXPECT_EQ(away.tactics[8], 2);
    EXPECT_EQ(away.side, 1);
}

TEST_F(Teams, ControllersBindTheirKeysAndTwoHumansNeverShareThem) {
    struct Case {
        int humans;  // 1 home, 2 both
        int device1, device2;
        bool sameKeys;
        uint16_t side1Right;  // right key of side 1 after binding
    };
    const uint16_t other[6] = {72, 80, 75, 77, 57, 56};  // another set for side 1
    for (const Case c : {Case{2, 0, 0, true, 32}, Case{2, 0, 0, false, 77}, Case{1, 0, 0, true, 333},
                         Case{2, 0, 1, true, 32}, Case{2, 1, 0, true, 32}}) {
        day->teams[0].humanManaged = 1;
        day->teams[1].humanManaged = c.humans == 2;
        day->options.player1Device = c.device1;
        day->options.player2Device = c.device2;
        if (c.sameKeys)
            std::copy_n(day->options.player1Keys, 6, day->options.player2Keys);
        else
            std::copy_n(other, 6, day->options.player2Keys);
        InitTeams();
        // No joystick is plugged in: both sides are keyboards, and clash.
        for (int s = 0; s < 2; ++s) EXPECT_EQ(view->inputDevices[s]->type, CInputDevice::kKeyboard);
        const CMatchTeam& home = Team(0);
        const uint16_t* k = day->options.player1Keys;
        const uint16_t expect[6] = {k[3], k[0], k[2], k[1], k[4], k[5]};
        EXPECT_EQ(0, std::memcmp(home.keys, expect, sizeof expect));
        EXPECT_EQ(Team(1).keys[0], c.side1Right) << c.humans << c.device1 << c.device2 << c.sameKeys;
        // Right, up, left, down, first and second action are actions 2, 3, 1, 4, 6, 5.
        const int actions[6] = {2, 3, 1, 4, 6, 5};
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 6; ++i) EXPECT_EQ(view->inputDevices[s]->ActionOfKey(Team(s).keys[i]), actions[i]);
    }
    const uint16_t wasd[6] = {32, 17, 30, 31, 42, 29};
    day->teams[1].humanManaged = 1;
    day->options.player1Device = day->options.player2Device = 0;
    std::copy_n(day->options.player1Keys, 6, day->options.player2Keys);
    InitTeams();
    EXPECT_EQ(0, std::memcmp(Team(1).keys, wasd, sizeof wasd));
}

TEST_F(Teams, AnAttachedJoystickIsCapturedAndAnAbsentOneLeavesTheKeyboard) {
    ASSERT_FALSE(plat::JoystickAttached(0));  // also starts the joystick layer
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    day->options.player1Device = 1;
    day->options.player2Device = 2;
    InitTeams();
    EXPECT_EQ(view->inputDevices[0]->type, CInputDevice::kJoystick1);
    EXPECT_EQ(view->inputDevices[0]->error, 0);
    EXPECT_TRUE(plat::JoystickCaptured(0));
    EXPECT_EQ(view->inputDevices[1]->type, CInputDevice::kKeyboard);  // no second stick
    EXPECT_EQ(view->inputDevices[1]->error, 0);
    view.reset();  // the view's devices release their sticks
    EXPECT_FALSE(plat::JoystickCaptured(0));
    SDL_JoystickDetachVirtual(index);
    plat::ShutdownJoysticks();
}

TEST_F(Teams, TakersForEachRestartKind) {
    // Home ratings by slot: heading, passing, shooting 50 + slot, quality 60.
    day->teams[0].players[9].shooting = 95;
    day->teams[0].players[6].quality = 99;  // best shooting + quality
    day->teams[0].players[6].shooting = 90;
    InitTeams();
    CMatchTeam& t = Team(0);
    struct Case {
        int state, period;
        int slot;
    };
    // Kick-off: centre forward (20) over the central striker (14). Corner:
    // the two best headers (10, 9) are left out, the best passer of the rest
    // (8). Free kick: best shooter; penalty: best shooting + quality.
    for (const Case c : {Case{2, 0, 9}, Case{4, 0, 8}, Case{6, 0, 0}, Case{5, 0, 9}, Case{7, 0, 6}}) {
        view->playState = c.state;
        view->period = c.period;
        t.takerQueue.clear();
        CMatchPlayer* taker = t.ChooseSetPieceTaker();
        ASSERT_NE(taker, nullptr);
        EXPECT_EQ(taker->slot, c.slot) << c.state;
        EXPECT_TRUE(taker->controlled);
        EXPECT_EQ(t.designated, taker);
        int controlled = 0;
        for (const CMatchPlayer& f : t.Figures()) controlled += f.controlled;
        EXPECT_EQ(controlled, 1);
        EXPECT_TRUE(t.takerQueue.empty());
    }
    // A later figure of equal kick-off priority wins.
    day->teams[0].players[10].roleCode = 9;
    InitTeams();
    view->playState = 2;
    EXPECT_EQ(t.ChooseSetPieceTaker()->slot, 10);

    // In a replay the recorded taker is taken back.
    view->restartTaker = t.bySlot[3];
    g_replaying = 1;
    EXPECT_EQ(t.ChooseSetPieceTaker(), t.bySlot[3]);
    g_replaying = 0;
}

TEST_F(Teams, AComputerSidesShootOutFollowsItsWholeOrderAndRefills) {
    InitTeams();
    CMatchTeam& t = Team(1);
    view->period = 4;
    view->playState = 7;
    std::vector<int> order;
    for (int kick = 0; kick < 13; ++kick) order.push_back(t.ChooseSetPieceTaker()->slot);
    // Best shooting + quality first (slot 10 down to 1), the keeper last,
    // then again from the top.
    const std::vector<int> expect = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9};
    EXPECT_EQ(order, expect);
    EXPECT_FALSE(t.userPicksTaker);
    // A human side in watch mode picks its own: one taker, and the choice
    // flag; with nobody at the controls its order runs as the computer's.
    day->teams[1].humanManaged = 1;
    InitTeams();
    auto window = std::make_unique<CHeadlessMatchWindow>();
    CHeadlessMatchWindow& w = *window;
    view->window = std::move(window);
    w.userAtControls = true;
    EXPECT_EQ(Team(1).ChooseSetPieceTaker()->slot, 10);
    EXPECT_TRUE(Team(1).userPicksTaker);
    EXPECT_TRUE(Team(1).takerQueue.empty());
    InitTeams();
    w.userAtControls = false;
    order.clear();
    for (int kick = 0; kick < 3; ++kick) order.push_back(Team(1).ChooseSetPieceTaker()->slot);
    EXPECT_EQ(order, std::vector<int>({10, 9, 8}));
    EXPECT_FALSE(Team(1).userPicksTaker);
}

TEST_F(Teams, TheControlledFigureFollowsTheBall) {
    InitTeams();
    CMatchTeam& t = Team(0);
    for (CMatchPlayer& f : t.Figures()) {
        f.Reset();
        f.position = f.defencePosition;
    }
    CMatchBall& b = view->ball;
    // The holder, else the receiver of this side, else the nearest outfielder.
    b.position = Metres(0, 0);
    b.SetHolder(t.bySlot[5]);
    t.SelectDesignated(false);
    EXPECT_EQ(t.designated, t.bySlot[5]);
    b.ClearHolder();
    b.touchSide = 1;
    b.passReceiver = t.bySlot[7];
    t.SelectDesignated(false);
    EXPECT_EQ(t.designated, t.bySlot[7]);
    b.passReceiver = nullptr;
    t.bySlot[2]->position = Metres(0.5, 0);
    t.SelectDesignated(false);
    EXPECT_EQ(t.designated, t.bySlot[2]);
    EXPECT_TRUE(t.bySlot[2]->controlled);
    EXPECT_FALSE(t.bySlot[7]->controlled);
    // A user steering his figure keeps it ...
    t.bySlot[2]->directionHeld = 1;
    t.bySlot[3]->position = Metres(0.2, 0);
    t.SelectDesignated(false);
    EXPECT_EQ(t.designated, t.bySlot[2]);
    // ... unless he switches to a figure in front of the ball; with nobody in
    // front nothing changes.
    b.heading = 0;
    for (CMatchPlayer& f : t.Figures()) f.position = Metres(-5, 0);
    t.SelectDesignated(true);
    EXPECT_EQ(t.designated, t.bySlot[2]);
    t.bySlot[6]->position = Metres(6, 1);
    t.bySlot[7]->position = Metres(3, 3);
    t.SelectDesignated(true);
    EXPECT_EQ(t.designated, t.bySlot[7]);
    // A change clears the kick counters of an interactive human side.
    t.humanControlled = 1;
    day->options.mode = 0;
    t.bySlot[6]->passPower = 9;
    t.bySlot[7]->position = Metres(-5, 0);
    t.SelectDesignated(true);
    EXPECT_EQ(t.designated, t.bySlot[6]);
    EXPECT_EQ(t.bySlot[6]->passPower, 0);
}

TEST_F(Teams, DistanceTablesAreRefreshedEveryEighthTick) {
    InitTeams();
    CMatchTeam& h = Team(0);
    CMatchTeam& a = Team(1);
    for (CMatchTeam& t : view->teams)
        for (CMatchPlayer& f : t.Figures()) {
            f.Reset();
            f.position = f.defencePosition;
        }
    h.bySlot[9]->position = Metres(10, 0);
    h.bySlot[9]->heading = 0;
    a.bySlot[3]->position = Metres(13, 4);
    a.bySlot[3]->heading = 0x4000;
    h.UpdateDistances();
    a.UpdateDistances();
    const CMatchPlayer& f = *h.bySlot[9];
    const CMatchPlayer& o = *a.bySlot[3];
    EXPECT_NEAR(Metres(f.distances[11 + o.index]), 5.0, 0.01);
    EXPECT_EQ(f.distances[11 + o.index], o.distances[f.index]);
    EXPECT_EQ(f.bearings[11 + o.index], Angle16(FixedAngle(3 * M, 4 * M)));
    EXPECT_EQ(o.bearings[f.index], Angle16(FixedAngle(3 * M, 4 * M) - 0x4000 - 0x8000));
    EXPECT_LE(f.nearestOpponent, f.distances[11 + o.index]);
    EXPECT_LE(o.nearestOpponent, f.distances[11 + o.index]);
    // Own pairs are written both ways; the next seven calls do nothing.
    EXPECT_EQ(f.distances[h.bySlot[3]->index], h.bySlot[3]->distances[f.index]);
    h.bySlot[9]->position = Metres(30, 0);
    for (int i = 0; i < 7; ++i) h.UpdateDistances();
    EXPECT_NEAR(Metres(f.distances[11 + o.index]), 5.0, 0.01);
    h.UpdateDistances();
    EXPECT_GT(Metres(f.distances[11 + o.index]), 15);
    // Key figures: farthest from and nearest to the own goal line, nearest to the ball.
    view->ball.position = Metres(-49, 0);
    h.UpdateKeyFigures();
    EXPECT_EQ(h.mostAdvanced, h.bySlot[9]);
    EXPECT_EQ(h.deepest, h.bySlot[3]);
    EXPECT_NE(h.nearestToBall, h.bySlot[0]);  // outfield only
    view->ball.SetHolder(h.bySlot[7]);
    h.UpdateKeyFigures();
    EXPECT_EQ(h.nearestToBall, h.bySlot[7]);
}

TEST_F(Teams, TheHolderIsMarkedByTheCheapestDefenderBehindHim) {
    InitTeams();
    CMatchTeam& h = Team(0);
    CMatchTeam& a = Team(1);
    for (CMatchTeam& t : view->teams)
        for (CMatchPlayer& f : t.Figures()) {
            f.Reset();
            f.position = f.defencePosition;
        }
    CMatchPlayer& holder = *a.bySlot[9];
    holder.position = Metres(-30, 0);
    view->ball.position = holder.position;
    view->ball.SetHolder(&holder);
    view->ball.prevTouchSide = 1;
    h.bySlot[3]->position = Metres(-33, 6);   // behind him: cost 6.7 + 2
    h.bySlot[4]->position = Metres(-34, -1);  // behind him: cost 4.1 + 0.33
    h.bySlot[6]->position = Metres(-29, 0);   // nearer but not behind
    h.bySlot[4]->intent = 5;
    h.tick8 = -1;
    h.UpdateDistances();
    h.AssignMarkers();
    EXPECT_EQ(holder.markedBy, h.bySlot[4]);
    EXPECT_EQ(h.bySlot[4]->markedOpponent, &holder);
    EXPECT_EQ(h.bySlot[4]->intent, 5);  // no change of possession: intents stay
    int marking = 0;
    for (const CMatchPlayer& f : h.Figures()) marking += f.markedOpponent != nullptr;
    EXPECT_GE(marking, 2);  // the others found their men too
    // A change of possession clears every intent of the side.
    view->ball.prevTouchSide = 0;
    h.AssignMarkers();
    EXPECT_EQ(h.bySlot[4]->intent, 0);
    // The side with the ball marks nobody.
    a.AssignMarkers();
    EXPECT_EQ(holder.markedOpponent, nullptr);
}

}  // namespace
