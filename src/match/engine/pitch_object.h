#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "render3d/scene.h"

// The base of everything that moves on the pitch (ball, players, officials)
// and its share of the replay: every object stores a keyframe of its state on
// the first tick after a restart and every 1024th tick after that, and a
// replay takes those states back on the same ticks while it re-runs the
// simulation. Derived classes keep their larger state the same way after
// calling the base operations.

class CPitchObject;

// Only frames that were recorded are ever read: with none, taking one back
// does nothing.
struct CReplayFrame {
    CVector position;
    CVector velocity;
    int32_t frame = 0;
    int32_t framePhase = 0;
    int16_t heading = 0;

    CReplayFrame() = default;
    explicit CReplayFrame(const CPitchObject& object);
    void TakeBack(CPitchObject& object) const;
};

// Set by the match simulation.
extern uint8_t g_replaying;  // objects take keyframes back instead of storing them
extern int g_replayFreeze;   // ticks since the last keyframe tick, mod 1024
extern int g_replayTick;     // keyframe a replay takes back next
extern uint8_t g_recording;  // keyframes are stored (set from the start)

// The simulation's bookkeeping of the two counters: at every restart of
// play, and at the end of every tick.
void ReplayClockRestart();
void ReplayClockEndTick();

// A scene object whose centre is its position, ordered as a point (planeTest
// 0); the view aims its normal along the camera before each scene draw.
class CPitchObject : public CSceneObject {
public:
    CVector& position;  // the scene object's centre
    CVector velocity;   // metres per tick
    int32_t frame = 0;
    int32_t framePhase = 0;
    int16_t heading = 0;
    CDynArray<CReplayFrame> baseHistory;

    CPitchObject() : position(centre) {}
    // Slot order: Draw (the scene's), Reset, RecordTick, Update.
    virtual void Reset();
    virtual void RecordTick();
    virtual void Update() {}
};

// Keyframe bookkeeping shared by the derived classes for their own states.
template <class State>
void TakeBackKeyframe(const CDynArray<State>& history, int index, State& into) {
    if (index >= 0 && index < history.count) into = history.data[index];
}
