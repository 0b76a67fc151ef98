// The replay: the 3D match is deterministic, so the last moments are shown
// again by re-running the ticks since the restart from the keyframes, with
// the recorded controls, seeds and camera directions; only the end is shown.
#include "match/engine/match_view.h"
#include "match/match_day.h"

void CMatchView::Replay() {
    if (tickRecords.count == 0) return;
    const int32_t shown = stoppage == 6 ? 1080 : 840;
    const int32_t records = tickRecords.count;
    window->SetBusy(true);
    g_replaying = 1;
    restartPending = 1;
    replayPosition = 0;
    soundAllowed = 0;
    // Silently up to the shown stretch: the first step re-runs the restart.
    for (int32_t n = 0; records - replayPosition > shown && n <= records; ++n) Step();
    window->SetBusy(false);
    holdForCaption = 0;
    if (matchDay) matchDay->HideMatchScreen();
    RunModalPass();
    // A pass that ended early leaves the last ticks to re-run here.
    for (int32_t n = 0; replayPosition < records && n <= records; ++n) Step();
    g_replaying = 0;
    DeliverEvents(true);
    if (matchDay) matchDay->ShowMatchScreen();
}
