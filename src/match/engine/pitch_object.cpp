// Pitch objects' base keyframes and the replay counters.
#include "match/engine/pitch_object.h"

// Keeps the replay clock and stores or takes back keyframes by it. Reset and RecordTick choose
// between the two by g_replaying, and both sides must tick alike for the states to fit.
uint8_t g_replaying = 0;
int g_replayFreeze = 0;
int g_replayTick = 0;
uint8_t g_recording = 1;

void ReplayClockRestart() {
    g_replayFreeze = 0;
    g_replayTick = 0;
}

void ReplayClockEndTick() {
    g_replayFreeze = (g_replayFreeze + 1) % 1024;
    // The index moves on as the counter wraps from 1023 to 0, so the next RecordTick already finds
    // the new keyframe.
    if (g_replaying && g_replayFreeze == 0) ++g_replayTick;
}

CReplayFrame::CReplayFrame(const CPitchObject& o)
    : position(o.position), velocity(o.velocity), frame(o.frame), framePhase(o.framePhase), heading(o.heading) {}

void CReplayFrame::TakeBack(CPitchObject& o) const {
    o.position = position;
    o.velocity = velocity;
    o.frame = frame;
    o.framePhase = framePhase;
    o.heading = heading;
}

void CPitchObject::Reset() {
    if (g_replaying) {
        // A replay starts from the first keyframe, so its history must survive the reset.
        if (baseHistory.count > 0) baseHistory.data[0].TakeBack(*this);
    } else {
        baseHistory.Free();
    }
}

void CPitchObject::RecordTick() {
    if (g_replayFreeze != 0) return;
    if (g_replaying) {
        if (g_replayTick >= 0 && g_replayTick < baseHistory.count) baseHistory.data[g_replayTick].TakeBack(*this);
    } else if (g_recording) {
        const CReplayFrame f(*this);
        *baseHistory.AddSlot() = f;
    }
}
