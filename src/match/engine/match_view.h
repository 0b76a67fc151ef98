#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/dynarray.h"
#include "match/engine/ball.h"
#include "match/engine/pitch_geometry.h"
#include "match/engine/goal_nets.h"
#include "match/engine/match_player.h"
#include "match/engine/match_team.h"
#include "match/engine/officials.h"
#include "match/match_options.h"
#include "render3d/camera.h"
#include "render3d/scene.h"
#include "toolkit/frameset.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

class CMatchDay;
class CMatchView;
class CMatchSounds;
class CTexture;

// The view's play states: the ball in play, a restart under way, the kinds
// of restart awaited, and play stopped by the whistle. lastRestartKind keeps
// the last state other than kPlayRestartTaken.
enum : int32_t {
    kPlayOn = 0,
    kPlayRestartTaken = 1,
    kPlayKickOff = 2,
    kPlayThrowIn = 3,
    kPlayCorner = 4,
    kPlayFreeKick = 5,
    kPlayGoalKick = 6,  // or the keeper's ball
    kPlayPenalty = 7,
    kPlayWhistle = 8,
};

// The viewer's match state that a replay keyframe holds, as one block.
struct CMatchState {
    CMatchPlayer* captionPlayer = nullptr;
    CMatchPlayer* restartTaker = nullptr;
    CMatchPlayer* fouler = nullptr;   // of the pending foul, or offside
    CMatchPlayer* injured = nullptr;
    CMatchPlayer* scorer = nullptr;
    int32_t playState = kPlayOn;  // one of the kPlay states
    int32_t lastRestartKind = kPlayOn;
    int32_t periodTicks = 0;
    int32_t stoppageHold = 0;
    int32_t possessionChanges = 0;  // counted by the ball
    int32_t restartSide = 0;
    int32_t restartWait = 0;  // ticks since play stopped
    // 0, 1, 2 or 6: the wall's size at a free kick. The next foul sets it
    // before a replay re-runs the free kick it follows.
    int32_t freeKickZone = 0;
    uint8_t offsideDelay = 0;
    uint8_t foulFlags = 0;
    uint8_t goalFlags = 0;  // how the ball entered the goal; the kind of the last kick
};

// A queued match event.
struct CMatchEvent {
    int32_t code = 0;
    int32_t side = 0;
    int32_t player = 0;
    int32_t time = 360;
};

// What a replay needs of one tick besides the keyframes: both sides'
// controls, the generator's seed at the start of the tick and the camera's
// viewing direction.
struct CReplayTickRecord {
    uint8_t controls[2][6] = {};
    uint32_t seed = 0;
    uint16_t viewAngle = 0;

    void Save(const CMatchView& view);
    void Restore(CMatchView& view) const;
};

// The tick records since the restart: data and count as the program's
// arrays have them, but grown by doubling, as one is added every tick.
struct CReplayTickLog {
    CReplayTickRecord* data = nullptr;
    int32_t count = 0;

    CReplayTickRecord* AddSlot() {
        store.emplace_back();
        data = store.data();
        count = int32_t(store.size());
        return data + count - 1;
    }
    // Empty; the storage stays for the next restart.
    void Free() {
        store.clear();
        data = store.data();
        count = 0;
    }

private:
    std::vector<CReplayTickRecord> store;
};

// The commentary phrases the match asks for; a, b, c are the arguments the
// phrase takes.
enum class Phrase {
    Pmf870,  // crossbar, after a header or volley
    Pmf880,  // crossbar
    Spb,     // ball out, no shot
    Pmc,     // over the bar (a: higher than 5.5 m)
    Pmd830,  // just wide, after a header or volley
    Pmd840,  // just wide
    Pmd790,  // wide from the penalty area (from the goal area)
    Cpd760,  // wide from distance
    PlayerName,  // a = the player id (the goal kick's taker)
    Welcome,     // the match's welcome, once
    Minute,      // a = the minute, b, c = the goal counts
    End,         // a, b = the goal counts
    Score,       // a, b = the goal counts
    Lat,         // a, b = the goal counts
    Fug,         // a stoppage with an injured player
    Spc720,      // throw-in after a pass
    Spc950,      // throw-in
    SpaFwd,      // corner
    Ofs,         // offside
    Fu70,        // a foul: a = in range, b = the card (0 none, 1 yellow, 2 second yellow, 3 red)
    Fu100,       // a hard foul, the same
    Fu130,       // a foul that injured, the same
    Gla160, Gla170, Gla180, Gle, Bar, Gla210, Gla220, Pos190, Pos200, Gla240,  // goals
    Gla250,      // a goal of the shoot-out
    Spd,         // penalty
    Otb,         // side 0 on top
    OtbFwd,      // side 1 on top
    Otd450,      // side 1 far ahead
    Otd460,      // side 0 far ahead
    // Open play: passes, crosses, shots and tackles.
    Cpa690,      // a through ball received
    Fpa,         // an interception
    Cpc470, Cpc480, Cpc490,  // crosses: far side, centre, near side
    Cpa660, Cpa670, Cpa680, Cpa710,  // forward, switch, short, backward passes
    Cpd740, Cpd770,  // long-range shots
    Cpd330,      // a header or volley from the penalty area
    Hde370, Hde390,  // a tackle jumped
    Pma510,      // a diving catch
    Pma890,      // a catch, or a rush out that takes the ball
    Pmb,         // a parry
};

// The phrase's name, for the tools' listings.
const char* PhraseName(Phrase phrase);

// The sound side of the match: rows of the match sound-effect table by
// name, and the commentary's phrases. The viewer makes its own over the
// sound device and the match day's commentary; tests and tools may put
// another in its place. Without one the match is silent.
class CMatchSoundOut {
public:
    virtual ~CMatchSoundOut() = default;
    virtual void PlayEffect(const char* row) = 0;
    virtual void StopEffect(const char*) {}
    virtual void SetEffectVolume(const char*, int) {}
    virtual void StopAllEffects() {}
    virtual void Say(Phrase phrase, int a, int b, int c) = 0;
    // A commentary sequence is being spoken.
    virtual bool VoiceBusy() { return false; }
};

// Where the viewer is shown: the window of the 3D display with the toolkit's
// modal loop and the real clock. Until the match is drawn the viewer runs
// on a headless one whose clock moves on by a fixed frame time each frame.
class CMatchViewWindow {
public:
    virtual ~CMatchViewWindow() = default;
    virtual bool IsOpen() const = 0;
    virtual bool Open(CMatchView& view) = 0;
    virtual void Close(CMatchView& view) = 0;
    // Runs frames (the viewer's OnTick) until EndModal; the code it was
    // ended with, -1 when the window went away.
    virtual int RunModal(CMatchView& view) = 0;
    virtual void EndModal(int code) = 0;
    // Milliseconds of the clock the frames are timed by.
    virtual uint32_t Now() = 0;
    // The busy pointer while a replay is prepared.
    virtual void SetBusy(bool) {}
    // Switches the running match's display; false when the mode cannot be had.
    virtual bool SetResolution(int, int) { return false; }
    // A key the match keys leave to the screens' own handling (the
    // screenshot key among them).
    virtual void DefaultKey(int, int) {}
    // Someone can answer the player choice: keys or sticks reach the view.
    virtual bool UserAtControls() const { return true; }
};

class CHeadlessMatchWindow : public CMatchViewWindow {
public:
    // A pass longer than this many frames is taken as a match that stopped
    // moving on (a fault) and ends with an exception, never a hang.
    static constexpr int64_t kMaxFrames = 4000000;

    uint32_t now = 0;
    int32_t frameMs = 16;  // the clock's step per frame
    int64_t frames = 0;    // frames run so far
    // Called before each frame with its time: scripted input for tests and
    // tools (a virtual joystick moved, keys offered to the devices).
    std::function<void(uint32_t now)> beforeFrame;
    // The last display mode asked for, and the keys passed on.
    int resolutionWidth = 0, resolutionHeight = 0;
    int defaultKeys = 0;
    // Off: nobody plays along (the match runs unseen), so the proposed
    // taker stands. Tests and tools that script a user set it.
    bool userAtControls = false;

    bool IsOpen() const override { return open_; }
    bool Open(CMatchView&) override { return open_ = true; }
    void Close(CMatchView&) override;
    int RunModal(CMatchView& view) override;
    void EndModal(int code) override;
    uint32_t Now() override { return now; }
    bool SetResolution(int w, int h) override;
    void DefaultKey(int, int) override { ++defaultKeys; }
    bool UserAtControls() const override { return userAtControls; }

private:
    bool open_ = false;
    bool running_ = false;
    bool ended_ = false;
    int code_ = 0;
};

// The 3D match viewer: owner of everything on the pitch and of the match
// state the stoppage logic keeps. One record for the simulation and the
// drawing; the drawing itself comes later.
class CMatchView : public CMatchState {
public:
    static constexpr int kHoardingPieces = 30;
    static constexpr int kGoalFrameFaces = 24;
    // A stoppage's hold when it is run out step by step without a frame.
    static constexpr int kMaxHoldSteps = 100000;
    // The cache name of the nets' mesh picture.
    static constexpr const char* kNetMeshTexture = "redh.bmp";

    CMatchDay* matchDay = nullptr;  // options and match-day calls; none in tools
    CMatchOptions ownOptions;       // the options without a match day
    std::array<CMatchTeam, 2> teams;
    CMatchLinesman linesman1{this, 1};
    CMatchLinesman linesman2{this, 2};
    CMatchReferee referee{this};
    CMatchBall ball{this};
    CDynArray<CCollider> colliders;
    // Rises whenever the figures' distance tables may have changed: their
    // tick-8 refresh, a new line-up, a replay's keyframe taken back. What is
    // found from the tables alone is kept until it rises.
    uint32_t distancesEpoch = 0;
    // The photos of figures taken down at a rebuild, by player id: the
    // player built again takes his back instead of reading the file anew.
    std::vector<std::pair<int32_t, CSurface>> keptPhotos;
    // Which colliders' boxes reach into each 4 m square of the ground, as
    // bits of their index, so that the ball tries only those near it (see
    // stadium.cpp). Built with the colliders; a collider list it was not
    // built for, or too long for its bits, is tried whole.
    struct ColliderGrid {
        static constexpr int kWords = 2;
        using Bits = std::array<uint64_t, kWords>;
        const CCollider* builtFor = nullptr;
        int32_t count = -1;
        int64_t x0 = 0, y0 = 0;
        int32_t columns = 0, rows = 0;
        std::vector<Bits> cells;
    } colliderGrid;
    void IndexColliders();
    // The colliders whose boxes may overlap box (every one that does).
    // False when the grid does not hold for the colliders: try them all.
    bool CollidersNear(const CBoundingBox& box, ColliderGrid::Bits& out) const;

    // Camera (see view_camera.cpp).
    int32_t cameraMode = -1;
    int32_t lastFixedCamera = 0;
    int32_t cameraDistance = 30 * kFixedOne;
    uint8_t autoCamera = 1;
    CVector freeCameraPos;
    uint16_t viewAngle = 0;  // the camera's direction, copied every tick for the replay
    CCamera camera;

    uint8_t holdForCaption = 0;  // play waits while a caption is shown
    uint8_t whistleSounds = 0;
    uint8_t commentaryOn = 0;
    uint8_t crowdSounds = 0;
    uint8_t crowdStarted = 0;
    uint8_t soundAllowed = 1;  // cleared while a replay re-runs silently
    uint16_t shadowAngle = 0x2000;
    int32_t halfLength = 0;
    int32_t halfWidth = 0;
    CBoundingBox pitchBox;  // empty until the pitch is known
    char caption[64] = {};
    // 25 m; L + 35, 15, 15, 6 m; W + 35, 15, 15, 6 m; L + 12, 4 m; W + 12, 4 m.
    int32_t stadiumDistances[13] = {};
    int32_t shadowScale = 52429;  // 0.8
    int32_t paletteVariant = 0;
    int32_t pitchDetail = 3;      // 3 best
    int32_t textureDetail = 2;    // non-zero: full-size texture rectangles

    // Timers, in ms.
    // A pass's opening: 6000 as it starts, the picture opening between
    // shrinking bars above 5000; below that play waits while it runs down
    // (holdForCaption), else it drops to 0 at once.
    int32_t openingTimer = 0;
    // The event caption's own: 5000 when a stoppage sets a caption, run down
    // by the frames' time while no opening runs; the caption shows while it
    // is 1..5000.
    int32_t captionTimer = 0;
    int32_t endCountdown = 0;
    int32_t bannerTime = 0;
    int32_t whistleTimer = 0;
    int32_t frameMs = 0;  // covered by the steps of this frame
    int32_t keeperHoldMs = 0;

    int32_t period = 0;  // 0, 1 halves; 2, 3 extra time; 4 shoot-out
    int32_t lastQuarter = 0;
    int32_t previousTicks = 0;
    int32_t ticksPerHalf = 14400;
    int32_t shownScore[2] = {};
    int32_t takerIndex = 0;   // the choice list's cursor
    int32_t choiceCount = 0;  // confirmations since the list opened
    int32_t humanSide = 0;    // the side whose user chooses
    int32_t shootoutKicks = 0;
    int32_t shootoutRing = 0;
    uint8_t shootoutResults[10] = {};  // 1 scored, 0 missed
    int32_t kickOffSide = 0;
    int32_t bookings = 0;
    int32_t captionKind = -1;

    // Crowd and open-play commentary (see view_sounds.cpp).
    int32_t excitement = 0;
    int32_t hornTimer = 0;
    int32_t chantTimer = 0;
    int32_t formTimer = 0;
    int32_t formState[5] = {};  // goal difference, both possessions, both attack counts
    uint32_t soundSeed = 0;     // the sounds' and the presentation's own draws

    int32_t width = 640, height = 480;
    uint8_t paused = 0;
    uint8_t quit = 0;
    uint8_t animatedHoardings = 1;
    uint8_t shadows = 0;
    uint8_t displayOpen = 0;
    uint8_t restartPending = 0;
    uint8_t teamChangeRequested = 0;
    uint8_t choosingTaker = 0;

    CDynArray<CMatchEvent> events;
    int32_t pendingImportance = 0;
    int32_t eventHold = 0;
    uint32_t lastStepTime = 0;
    int32_t stoppage = 0;  // pending stoppage kind, 10 when the match is over
    int32_t endCode = 0;
    uint8_t clearColour[4] = {20, 107, 198, 0};

    // Frame rate shown, from OnTick's count.
    uint32_t frameRateBase = 0;
    int32_t frameCount = 0;
    int32_t shownFrameRate = 0;
    bool frameRateStarted = false;

    // Four 64 KB texel pages: page 1 the pitch and stands (the hoardings
    // sample it), 2 the ball and markers, 3 the corner walls.
    CDynArray<uint8_t> texturePages;

    // Seven 256-byte colour tables: side s's outfield kit 2s and goalkeeper
    // kit 2s + 1, the referee's 4, the linesmen's 5 and 6.
    alignas(256) uint8_t remapPages[7][256] = {};
    CPaletteEntry gamePalette[256];
    CPaletteEntry matchPalette[256];
    uint8_t toGame[256] = {};   // match palette index -> nearest game entry
    uint8_t toMatch[256] = {};  // game palette index -> nearest match entry
    CDynArray<uint8_t> figureColours;  // "datsim\jugcam.ind"
    // The nets' mesh picture "redh.bmp" from the texture cache, held from
    // LoadData until the view goes; null when it was never loaded or its
    // file is missing (the match plays on without it).
    CTexture* netMeshTexture = nullptr;
    CSurface shirtNumberGlyphs;  // 8 x 8 glyphs of 1..60, one below the other
    // The on-screen display's pictures (draw/osd.cpp): nine icon animations
    // (0 the clock, a frame per minute; then the cards, whistle, flag,
    // balls and arrow), the shoot-out's scored and missed kick, and the
    // caption icon's phase in ms (64 a frame), reset with each caption.
    std::array<CFrameSet, 9> iconAnimations;
    CSurface penaltyGoalPicture, penaltyMissPicture;
    int32_t captionAnimationPhase = 0;
    // The figure in the display's player box, null for none.
    CMatchPlayer* boxPlayer = nullptr;
    // The controllers of sides 0 and 1 (in g_inputDevices while the view lives).
    CInputDevice* inputDevices[2] = {};

    // Fixed storage: the scene points at them.
    std::array<CSceneQuad, kHoardingPieces + kGoalFrameFaces> sceneQuads;
    CScene drawList;
    std::array<CGoalNets, 2> nets;

    // Replay: the match state at the restart and every 1024 ticks, and one
    // record per tick since the restart.
    CDynArray<CMatchState> keyframes;
    CReplayTickLog tickRecords;
    int32_t replayPosition = 0;

    CMatchSoundOut* sound = nullptr;
    std::unique_ptr<CMatchSounds> ownSounds;  // the table LoadData made
    std::unique_ptr<CMatchViewWindow> window;
    int64_t steps = 0;  // steps of the match (not of its replays), for the tools

    CMatchView();
    ~CMatchView();
    CMatchView(const CMatchView&) = delete;
    CMatchView& operator=(const CMatchView&) = delete;

    // Half sizes, the pitch box and the stadium distances from the pitch's
    // length and width.
    void SetPitchSize(int32_t length, int32_t width);

    // Everything a match needs: the colour tables, palettes, sounds, shirt
    // numbers, both teams and the scene; then StartMatch. Missing files
    // throw the file-not-found exception, all but the nets' mesh picture,
    // which the match does without.
    bool LoadData(CMatchDay* day);
    // Parts of the data loading: the officials' and default kit tables
    // (officials' variant 0..2), the match palette of a variant with the two
    // colour maps, the shirt-number glyphs, and both teams from the match
    // day's blocks (home first). Missing files throw the file-not-found
    // exception; a table shorter than 256 bytes throws as damaged.
    void LoadRemapTables(int variant);
    void LoadMatchPalette(int variant);
    void LoadShirtNumberGlyphs();
    void InitTeams();
    // The 64 set-or-clear bytes of a shirt number's glyph; false when the
    // glyphs do not hold it.
    bool ShirtNumberGlyph(int number, uint8_t out[64]) const;
    uint8_t* RemapPage(int i) { return i >= 0 && i < 7 ? remapPages[i] : nullptr; }

    // The options' presentation mode (results only without a match day).
    int PresentationMode() const;
    bool IsInteractive() const { return PresentationMode() == 0; }
    bool IsWatchMode() const { return PresentationMode() == 4; }
    bool IsHighlightsMode() const { return PresentationMode() == 2; }
    // The options the match is played with (defaults without a match day).
    const CMatchOptions& Options() const;
    CMatchOptions& Options();

    // The goal line side s defends in the current period.
    int32_t OwnGoalX(int side) const { return side == (period & 1) ? -halfLength : halfLength; }
    // A point of the tactic (given for the end at negative x) at side s's end.
    CVector ToPitch(int side, const CVector& p) const {
        return side == (period & 1) ? p : CVector(WrapNeg(p.x), WrapNeg(p.y), p.z);
    }
    bool InPenaltyArea(const CVector& p) const;
    // The tools' checks of a tick: a figure beyond the stadium's outer
    // walls; the ball's centre inside a post or the bar.
    bool FigureOutsideStadium() const;
    bool BallInsideGoalFrame() const;
    // The posts and bars of both goals as boxes the ball's centre must stay
    // out of (open: a centre on a side is outside).
    void GoalFrameSolids(CBoundingBox (&solids)[CMatchBall::kGoalFrameSolids]) const;
    // Called after every tick outside a replay, for those checks.
    std::function<void(const CMatchView&)> afterStep;
    // Goal celebration: the scorer's side runs free at the next restart.
    bool Celebrating() const { return (foulFlags & 0x40) != 0; }
    // Sets playState unless the whistle has been blown; a restart kind is
    // also kept as the last one.
    void SetPlayState(int state);

    // The match: a new one, one frame, one 16 ms tick, a stoppage, the
    // restart after it, and one pass of the 3D display (view_tick.cpp).
    bool StartMatch();
    bool OnTick();
    bool Step();
    void Whistle(int kind);
    void StartRestart();
    void RunModalPass();
    // Shows the last moment again by re-running its ticks (view_replay.cpp).
    void Replay();
    // The match runs silently or in the 3D display until the driver must act
    // (view_run.cpp): true when the driver may simply call it again.
    bool Run();
    bool WantsHighlight();
    // The shoot-out is decided after kicks kicks with g0 and g1 scored.
    static bool ShootoutDecided(int kicks, int g0, int g1);
    // The free-kick zone of a foul at p by a figure defending the goal at
    // ownGoalX: 0 far, 1 within 7 m of its line, 2 in two bands, 6 in front
    // of the penalty area.
    int32_t FreeKickZoneAt(const CVector& p, int side) const;
    bool Over() const { return stoppage == 10; }

    void PostEvent(int code, CMatchPlayer* figure, int importance);
    void DeliverEvents(bool flush);
    void PostClock();
    // The minute the match clock shows, earlier periods' stoppage time
    // included: the minute every event of the match is told and booked at.
    int32_t MatchMinute() const;
    // The ticks of the period on the clock: a half, or a third of one in
    // extra time. Play past them is the referee's stoppage time.
    int32_t PeriodLength() const { return period >= 2 ? ticksPerHalf / 3 : ticksPerHalf; }
    void FlushStatistics();
    void UpdateSoundSwitches();
    // Ends the window's modal pass.
    void EndModal(int code);

    void PlayEffect(const char* row);
    // Only with the commentary on; the match generator is left as it was.
    void Say(Phrase phrase, int a = 0, int b = 0, int c = 0);

    // Crowd and commentary of every step (view_sounds.cpp).
    void CrowdLoops();
    void CrowdAtmosphere();
    void OpenPlayCommentary();
    void GoalCheer(int side);
    void GoalCommentary(int side);
    // A draw below n from the sounds' own sequence.
    int32_t SoundDraw(int32_t n);

    // The frame's camera and camera keys (view_camera.cpp).
    void CameraKeys();
    void CameraStep();

    // Texel page i of texturePages, null until they are loaded.
    uint8_t* TexturePage(int i) const;

    // The goal frames, hoardings, stand slopes and nets from the pitch size
    // and the settings, with the draw list and colliders (see stadium.cpp).
    void BuildScene();
    // One 16 ms step of the rolling hoardings.
    void AnimateHoardings();

    // One frame of the player choice with the controller of humanSide: a
    // set-piece taker, or the shoot-out's order of takers (view_keys.cpp).
    void SelectPlayerByController();
    // The viewer's key-down handler: leaving, pausing, the team-change
    // request, cameras, display modes and the crowd's chant (view_keys.cpp).
    void OnKey(int key, int repeat);
    // Switches the running match's display mode when the window can show
    // it, and stores its index among the options' six modes.
    void SetResolution(int w, int h);
    // Opens the window when it is not open and asks for the mode the options
    // index; true when this call opened it.
    bool EnterDisplay();

    // A hash of the simulation's state: the match state, clock, score,
    // every pitch object, the match day's goals and statistics and the
    // generator's seed (not the sounds, the camera or the timers of the
    // display). Equal matches give equal hashes on every build.
    uint64_t StateHash() const;
    // Figure numbers for the hash and the tools: side x 11 + index, 22..24
    // the officials, -1 none.
    int FigureNumber(const CMatchPlayer* f) const;

private:
    void CheckStoppages();
    void BoundRestartWait();
    void FoulDue();
    void GoalScored();
    void ShootoutKickFailed();
    void ShootoutDecision(int whistleKind);
    void PeriodEnd();
    void CardOfFoul(int eventOffset, bool copyCaption);
};

// The figures' two questions of every tick, inline; the controlled flag
// first, as it is the cheap one.
inline bool CMatchPlayer::IsHumanControlled() const {
    return controlled && team && team->humanControlled && view && view->IsInteractive();
}
inline bool CMatchPlayer::IsBallHolder() const { return ball && ball->holder == this; }

// The module-wide step counter of the rolling hoardings and its offset.
extern int g_hoardingStep;
extern int g_hoardingOffset;

// The chant's key sequence (0 none, 1 after H, 2 after H, D) and the time
// of its last key; the player choice's last action (-1 none) and when it
// last acted.
extern int32_t g_hdpStep;
extern uint32_t g_hdpTime;
extern int32_t g_choiceLastAction;
extern uint32_t g_choiceActionTime;

// The match engine's globals back to their start-up values.
void ResetMatchEngineState();
// The pitch lines' texture rectangle in the pitch's texel page (page 1),
// as the loading of a match sets it.
void SetMatchLineTexture();

// The 3D match as the match-day driver runs it; installed with
// SetMatchViewFactory by the game.
class CMatchViewHost;
std::unique_ptr<CMatchViewHost> Create3DMatchViewHost(CMatchDay& day);

// The viewer's window the drawing installs; null: the headless one.
using MatchViewWindowFactory = std::unique_ptr<CMatchViewWindow> (*)();
void SetMatchViewWindowFactory(MatchViewWindowFactory factory);

// What the drawing loads into a view with the view's data: the texel pages
// of the pitch, ball and corners, and the on-screen display's pictures. The
// drawing installs them (InstallMatchDrawing); a view loaded without them
// plays the same match and has nothing to draw with.
struct CMatchDrawLoaders {
    void (*texturePages)(CMatchView& view) = nullptr;
    void (*overlayPictures)(CMatchView& view) = nullptr;
};
void SetMatchDrawLoaders(const CMatchDrawLoaders& loaders);
const CMatchDrawLoaders& MatchDrawLoaders();
