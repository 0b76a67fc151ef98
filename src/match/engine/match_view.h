#pragma once
#include <array>
#include <cstdint>

#include "core/dynarray.h"
#include "match/engine/ball.h"
#include "match/engine/geometry.h"
#include "match/engine/goal_nets.h"
#include "match/engine/match_player.h"
#include "render3d/scene.h"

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
    int32_t shadowScale = 52429;  // 0.8
    int32_t textureDetail = 2;    // non-zero: full-size texture rectangles
    int32_t period = 0;
    uint8_t animatedHoardings = 1;
    uint8_t shadows = 0;

    CDynArray<CMatchEvent> events;
    int32_t pendingImportance = 0;
    int32_t eventHold = 0;
    int32_t stoppage = 0;  // pending stoppage kind, 10 when the match is over

    // Four 64 KB texel pages: page 1 the pitch and stands (the hoardings
    // sample it), 2 the ball and markers, 3 the corner walls.
    CDynArray<uint8_t> texturePages;

    // Fixed storage: the scene points at them.
    std::array<CSceneQuad, kHoardingPieces + kGoalFrameFaces> sceneQuads;
    CScene drawList;
    std::array<CGoalNets, 2> nets;

    CMatchSoundOut* sound = nullptr;

    CMatchView() = default;
    CMatchView(const CMatchView&) = delete;
    CMatchView& operator=(const CMatchView&) = delete;

    // Half sizes and the pitch box from the pitch's length and width.
    void SetPitchSize(int32_t length, int32_t width);

    // The options' presentation mode (results only without a match day).
    int PresentationMode() const;
    bool IsInteractive() const { return PresentationMode() == 0; }
    bool IsWatchMode() const { return PresentationMode() == 4; }
    bool IsHighlightsMode() const { return PresentationMode() == 2; }

    // The goal line side s defends in the current period.
    int32_t OwnGoalX(int side) const { return side == (period & 1) ? -halfLength : halfLength; }
    bool InPenaltyArea(const CVector& p) const;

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
