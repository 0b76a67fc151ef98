#pragma once
#include <array>
#include <cstdint>

#include "core/dynarray.h"
#include "match/engine/ball.h"
#include "match/engine/geometry.h"
#include "match/engine/goal_nets.h"
#include "match/engine/match_player.h"
#include "match/engine/match_team.h"
#include "match/engine/officials.h"
#include "render3d/scene.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

class CMatchDay;
struct CMatchOptions;

// The viewer's match state that a replay keyframe holds, as one block.
struct CMatchState {
    CMatchPlayer* captionPlayer = nullptr;
    CMatchPlayer* restartTaker = nullptr;
    CMatchPlayer* fouler = nullptr;   // of the pending foul, or offside
    CMatchPlayer* injured = nullptr;
    CMatchPlayer* scorer = nullptr;
    int32_t playState = 0;  // 0 in play, 1 restart taken, 2..7 restart kinds, 8 whistle blown
    int32_t lastRestartKind = 0;
    int32_t periodTicks = 0;
    int32_t stoppageHold = 0;
    int32_t possessionChanges = 0;  // counted by the ball
    int32_t restartSide = 0;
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

// The commentary phrases the simulation asks for.
enum class Phrase {
    Pmf870,  // crossbar, after a header or volley
    Pmf880,  // crossbar
    Spb,     // ball out, no shot
    Pmc,     // over the bar (ball higher than 5.5 m; from the penalty area)
    Pmd830,  // just wide, after a header or volley
    Pmd840,  // just wide
    Pmd790,  // wide from the penalty area (from the goal area)
    Cpd760,  // wide from distance
    PlayerName,  // a = the player id (the goal kick's taker)
};

// The sound side of the match: rows of the match sound-effect table by key,
// and the commentary's phrases. Installed by the sound code; without one the
// match is silent.
class CMatchSoundOut {
public:
    virtual ~CMatchSoundOut() = default;
    virtual void PlayEffect(const char* row) = 0;
    virtual void Say(Phrase phrase, int a, int b) = 0;
};

// The 3D match viewer: owner of everything on the pitch and of the match
// state the stoppage logic keeps. One record for the simulation and the
// drawing; this much is what the ball, the goal frames, hoardings, nets and
// the scene need of it.
class CMatchView : public CMatchState {
public:
    static constexpr int kHoardingPieces = 30;
    static constexpr int kGoalFrameFaces = 24;

    CMatchDay* matchDay = nullptr;  // options and match-day calls; none in tools
    std::array<CMatchTeam, 2> teams;
    CMatchLinesman linesman1{this, 1};
    CMatchLinesman linesman2{this, 2};
    CMatchReferee referee{this};
    CMatchBall ball{this};
    CDynArray<CCollider> colliders;

    uint8_t whistleSounds = 0;
    uint8_t commentaryOn = 0;
    uint8_t crowdSounds = 0;
    uint8_t soundAllowed = 1;
    uint16_t shadowAngle = 0x2000;
    int32_t halfLength = 0;
    int32_t halfWidth = 0;
    CBoundingBox pitchBox;  // empty until the pitch is known
    // 25 m; L + 35, 15, 15, 6 m; W + 35, 15, 15, 6 m; L + 12, 4 m; W + 12, 4 m.
    int32_t stadiumDistances[13] = {};
    int32_t shadowScale = 52429;  // 0.8
    int32_t textureDetail = 2;    // non-zero: full-size texture rectangles
    int32_t period = 0;
    int32_t ticksPerHalf = 14400;
    int32_t freeKickZone = 0;  // 0, 1, 2 or 6: the wall's size at a free kick
    int32_t paletteVariant = 0;
    uint8_t animatedHoardings = 1;
    uint8_t shadows = 0;

    CDynArray<CMatchEvent> events;
    int32_t pendingImportance = 0;
    int32_t eventHold = 0;
    int32_t stoppage = 0;  // pending stoppage kind, 10 when the match is over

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
    CSurface shirtNumberGlyphs;  // 8 x 8 glyphs of 1..60, one below the other
    // The controllers of sides 0 and 1 (in g_inputDevices while the view lives).
    CInputDevice* inputDevices[2] = {};

    // Fixed storage: the scene points at them.
    std::array<CSceneQuad, kHoardingPieces + kGoalFrameFaces> sceneQuads;
    CScene drawList;
    std::array<CGoalNets, 2> nets;

    CMatchSoundOut* sound = nullptr;

    CMatchView();
    ~CMatchView();
    CMatchView(const CMatchView&) = delete;
    CMatchView& operator=(const CMatchView&) = delete;

    // Half sizes, the pitch box and the stadium distances from the pitch's
    // length and width.
    void SetPitchSize(int32_t length, int32_t width);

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

    // The goal line side s defends in the current period.
    int32_t OwnGoalX(int side) const { return side == (period & 1) ? -halfLength : halfLength; }
    // A point of the tactic (given for the end at negative x) at side s's end.
    CVector ToPitch(int side, const CVector& p) const {
        return side == (period & 1) ? p : CVector(WrapNeg(p.x), WrapNeg(p.y), p.z);
    }
    bool InPenaltyArea(const CVector& p) const;
    // Goal celebration: the scorer's side runs free at the next restart.
    bool Celebrating() const { return (foulFlags & 0x40) != 0; }
    // Sets playState unless the whistle has been blown; a restart kind is
    // also kept as the last one.
    void SetPlayState(int state);

    void PostEvent(int code, CMatchPlayer* figure, int importance);
    void PlayEffect(const char* row);
    // Only with the commentary on; the match generator is left as it was.
    void Say(Phrase phrase, int a = 0, int b = 0);

    // Texel page i of texturePages, null until they are loaded.
    uint8_t* TexturePage(int i) const;

    // The goal frames, hoardings, stand slopes and nets from the pitch size
    // and the settings, with the draw list and colliders (see stadium.cpp).
    void BuildScene();
    // One 16 ms step of the rolling hoardings.
    void AnimateHoardings();
};

// The module-wide step counter of the rolling hoardings and its offset.
extern int g_hoardingStep;
extern int g_hoardingOffset;

// The match engine's globals back to their start-up values.
void ResetMatchEngineState();
