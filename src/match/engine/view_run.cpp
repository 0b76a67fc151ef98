// The viewer as the match-day driver uses it: its data loaded for a match
// day, the match run silently or pass by pass in the 3D display until the
// driver must act, the highlights it picks, and the headless display it
// runs in until the match is drawn.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/exception.h"
#include "frame/match_random.h"
#include "frame/packagemanager.h"
#include "match/engine/match_sounds.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "match/match_view.h"
#include "render3d/texture.h"
#include "toolkit/control.h"
#include "toolkit/input_device.h"

namespace {

constexpr int kKeyF1 = 0x3B;

class C3DMatchViewHost : public CMatchViewHost {
public:
    std::unique_ptr<CMatchView> view;

    bool Create(CMatchDay* day) {
        Destroy();
        try {
            view = std::make_unique<CMatchView>();
        } catch (const std::bad_alloc&) {
            throw CGFXException("", CGFXException::kOutOfMemory);
        }
        return view->LoadData(day);
    }
    void Destroy() { view.reset(); }
    bool Run() override {
        if (!view || view->Over()) return false;
        const bool more = view->Run();
        if (view->Over() && view->matchDay) view->matchDay->played = 1;
        return more;
    }
    void Replay() override {
        if (view) view->Replay();
    }
};

}  // namespace

std::unique_ptr<CMatchViewHost> Create3DMatchViewHost(CMatchDay& day) {
    auto host = std::make_unique<C3DMatchViewHost>();
    host->Create(&day);
    return host;
}

// ---- loading ----

bool CMatchView::LoadData(CMatchDay* md) {
    // The set pieces of the last match left their frames in the shared
    // table: each match starts from the built-in one.
    ResetAnimationTable();
    const int officials = MatchRandom() * 3 / 32768;
    {
        CLoadedFile f;
        f.Open("datsim\\jugcam.ind");
        figureColours.SetSize(int32_t(f.size));
        if (f.size) std::memcpy(figureColours.data, f.data, f.size);
    }
    LoadRemapTables(officials);
    matchDay = md;
    paletteVariant = MatchRandom() * 5 / 32768;
    if (!sound) {
        ownSounds = std::make_unique<CMatchSounds>();
        ownSounds->commentary = md ? static_cast<CCommentary*>(md->commentaryVoice) : nullptr;
        ownSounds->Load();
        sound = ownSounds.get();
    }
    LoadShirtNumberGlyphs();
    LoadMatchPalette(paletteVariant);
    const CMatchDrawLoaders& draw = MatchDrawLoaders();
    if (draw.texturePages) draw.texturePages(*this);
    if (draw.overlayPictures) draw.overlayPictures(*this);
    // The figures read the pitch and the half's length as they are built.
    if (md) SetPitchSize(md->pitchLength, md->pitchWidth);
    ticksPerHalf = CMatchOptions::HalfTicks(Options().matchLength);
    InitTeams();
    SetMatchLineTexture();
    // One hold per view, however often it loads.
    if (!netMeshTexture) netMeshTexture = g_textureCache.Acquire(kNetMeshTexture, "datsim\\redhw.bmp", -1);
    return StartMatch();
}

// ---- running ----

bool CMatchView::Run() {
    const int mode = PresentationMode();
    const bool show = mode == 0 || mode == 4 || period == 4 || choosingTaker;
    quit = 0;
    if (show) {
        // The controllers matter only where the match is shown.
        for (CMatchTeam& t : teams) t.BindControls();
        const bool single = IsHighlightsMode() && period != 4;
        if (matchDay) matchDay->HideMatchScreen();
        const bool opened = EnterDisplay();
        for (;;) {
            RunModalPass();
            // Goal kicks, corners and free kicks without a card play on.
            const bool routine = stoppage == 3 || stoppage == 4 || (stoppage == 5 && captionKind == 4);
            const bool important = endCode != 0 && pendingImportance != 0 && !routine;
            if (quit || single || Over() || teamChangeRequested || important) break;
        }
        shownScore[0] = teams[0].goals;
        shownScore[1] = teams[1].goals;
        DeliverEvents(true);
        if (opened) window->Close(*this);
        if (matchDay) matchDay->ShowMatchScreen();
        if (restartPending && matchDay) {
            matchDay->ApplyDismissalsAndInjuries(0);
            matchDay->ApplyDismissalsAndInjuries(1);
        }
        return !(restartPending || Over() || quit);
    }

    soundAllowed = 0;
    if (!Step()) restartPending = 1;
    const bool humanInjured = injured && injured->team && injured->team->humanControlled;
    if (humanInjured || g_keyDown[kKeyF1]) teamChangeRequested = 1;

    const bool stoppageEnded = restartPending != 0;
    bool shown = false;
    const bool want = IsHighlightsMode()
                          ? WantsHighlight() || (stoppageEnded && pendingImportance == 2) ||
                                (stoppageEnded && teamChangeRequested)
                          : stoppageEnded && teamChangeRequested;
    if (want) {
        if (IsHighlightsMode() && (stoppage == 6 || (stoppage == 3 && !teamChangeRequested) || pendingImportance == 1))
            Replay();
        shownScore[0] = teams[0].goals;
        shownScore[1] = teams[1].goals;
        shown = true;
    }
    if (!shown && !restartPending) {
        // The final whistle on a step nothing shows still reaches the screen.
        if (Over()) DeliverEvents(true);
        return !Over();
    }
    DeliverEvents(true);
    if (restartPending && matchDay) {
        matchDay->ApplyDismissalsAndInjuries(0);
        matchDay->ApplyDismissalsAndInjuries(1);
    }
    return !(shown || Over());
}

bool CMatchView::WantsHighlight() {
    if (pendingImportance != 1 || eventHold != 0 || stoppage != 0) return false;
    const int side = ball.touchSide;
    if (side != 0 && side != 1) return false;
    // Near the goal of the side that touched it last.
    if (!(int64_t(ball.position.x) * OwnGoalX(side) > 0)) return false;
    if (ball.holder) return true;
    // The choice is the presentation's: it leaves the match's draws alone.
    return SoundDraw(1000) >= 500;
}

// ---- the headless display ----

void CHeadlessMatchWindow::Close(CMatchView&) {
    if (running_) EndModal(0);
    open_ = false;
}

int CHeadlessMatchWindow::RunModal(CMatchView& view) {
    running_ = true;
    ended_ = false;
    code_ = 0;
    for (int64_t n = 0; !ended_; ++n) {
        if (n >= kMaxFrames) {
            running_ = false;
            throw CGFXException("The match stopped moving on.", CGFXException::kGeneral);
        }
        now += uint32_t(frameMs);
        ++frames;
        if (beforeFrame) beforeFrame(now);
        PollInputDevices(now);
        view.OnTick();
    }
    running_ = false;
    return code_;
}

bool CHeadlessMatchWindow::SetResolution(int w, int h) {
    resolutionWidth = w;
    resolutionHeight = h;
    return true;
}

void CHeadlessMatchWindow::EndModal(int code) {
    if (!running_ || ended_) return;
    ended_ = true;
    code_ = code;
}
