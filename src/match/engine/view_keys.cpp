// The match viewer's keys (leaving, pausing, the team-change request,
// cameras, display modes, the crowd's chant) and the player choice with a
// side's controller: a set-piece taker, or the shoot-out's takers in order.
#include <algorithm>

#include "match/engine/match_view.h"
#include "toolkit/control.h"

int32_t g_hdpStep = 0;
uint32_t g_hdpTime = 0;
int32_t g_choiceLastAction = -1;
uint32_t g_choiceActionTime = 0;

namespace {

enum : int {
    kKeyEsc = 0x01, kKeyR = 0x13, kKeyP = 0x19, kKeyD = 0x20, kKeyH = 0x23, kKeyLeftCtrl = 0x1D,
    kKeyF1 = 0x3B, kKeyF4 = 0x3E, kKeyF5 = 0x3F, kKeyF6 = 0x40, kKeyF7 = 0x41, kKeyF8 = 0x42, kKeyF9 = 0x43,
};

// Ctrl + F1 .. F7; the first six are the options' display modes 0..5.
constexpr int kModes[7][2] = {{320, 200}, {320, 240}, {640, 400}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

// The chant's keys count only within this time of the one before.
constexpr uint32_t kSequenceMs = 300;
// A held "previous" or "next" steps the cursor this often.
constexpr uint32_t kRepeatMs = 250;

}  // namespace

void CMatchView::SetResolution(int w, int h) {
    if (!window || !window->SetResolution(w, h)) return;
    width = w;
    height = h;
    // Only the options' six modes are stored: the saved options stay valid.
    for (int i = 0; i < 6; ++i)
        if (kModes[i][0] == w && kModes[i][1] == h) Options().displayMode = i;
}

bool CMatchView::EnterDisplay() {
    if (window->IsOpen() || !window->Open(*this)) return false;
    const int i = Options().displayMode;
    if (i >= 0 && i < 6) SetResolution(kModes[i][0], kModes[i][1]);
    return true;
}

void CMatchView::OnKey(int key, int repeat) {
    key &= 0xFFFF;
    const uint32_t now = window->Now();
    if (g_keyDown[kKeyLeftCtrl]) {
        if (key >= kKeyF1 && key <= kKeyF7) {
            const int i = key - kKeyF1;
            SetResolution(kModes[i][0], kModes[i][1]);
        } else if (key != kKeyR && key != kKeyF8) {
            window->DefaultKey(key, repeat);
        }
        return;
    }
    CMatchOptions& o = Options();
    switch (key) {
        case kKeyEsc: {
            // A picture still opening starts closing from where it stands.
            // At least 1 ms, or a curtain not yet moving would never close.
            const int32_t c = endCountdown != 0 ? endCountdown : 6000 - openingTimer;
            endCountdown = std::clamp(c, 1, 1000);
            holdForCaption = 0;
            quit = 1;
            break;
        }
        case kKeyH:
            g_hdpStep = 1;
            g_hdpTime = now;
            break;
        case kKeyD:
            if (g_hdpStep == 1 && now - g_hdpTime < kSequenceMs) {
                g_hdpStep = 2;
                g_hdpTime = now;
            }
            break;
        case kKeyP:
            if (g_hdpStep == 2 && now - g_hdpTime < kSequenceMs && crowdSounds) PlayEffect("HDP");
            break;
        case kKeyF1:
            if (period == 4 || g_replaying) break;
            if (IsInteractive() || IsWatchMode()) teamChangeRequested = !teamChangeRequested;
            break;
        case kKeyF4:
            if (endCountdown != 0 || choosingTaker) break;
            paused = !paused;
            if (paused && period != 4) Say(Phrase::Lat, teams[0].goals, teams[1].goals);
            openingTimer = 0;
            break;
        case kKeyF5: o.camera = (lastFixedCamera - 1) & 7; break;
        case kKeyF6: o.camera = (lastFixedCamera + 1) & 7; break;
        case kKeyF7: o.camera = cameraMode == 8 ? 9 : 8; break;
        case kKeyF8: o.camera = 10; break;
        case kKeyF9: o.autoCamera = autoCamera ? 0 : 1; break;
        default: break;
    }
}

void CMatchView::SelectPlayerByController() {
    CMatchTeam& t = teams[size_t(humanSide & 1)];
    const int32_t n = t.figureCount;
    if (n <= 0 || !window->UserAtControls()) {
        t.userPicksTaker = 0;
        return;
    }
    uint8_t* a = t.actions;  // 1 previous, 3 next, 5 confirm
    const uint32_t now = window->Now();
    if ((a[1] != 0) + (a[3] != 0) + (a[5] != 0) >= 2) return;

    const int32_t p = g_choiceLastAction;
    if (p < 0 || p > 5 || !a[p]) {
        g_choiceLastAction = -1;
        g_choiceActionTime = now;
    } else if (p == 5) {
        a[5] = 0;  // a held confirm acts once
    } else if (now - g_choiceActionTime < kRepeatMs) {
        a[p] = 0;
    } else {
        g_choiceActionTime = now;
    }

    // To the next player without a shoot-out number; with every player
    // numbered the search gives up after one round.
    auto move = [&](int32_t d) {
        for (int32_t s = 0; s < n; ++s) {
            takerIndex = ((takerIndex + d) % n + n) % n;
            if (t.Figure(takerIndex)->shootoutOrder == 0) break;
        }
    };
    // The highlighted player walks to the ball and both teams take their
    // places before anything is confirmed.
    auto preview = [&] {
        t.takerQueue.push_back(t.Figure(takerIndex));
        restartTaker = t.ChooseSetPieceTaker();
        for (CMatchTeam& s : teams) s.SetUpRestart();
        for (CMatchTeam& s : teams) s.PositionForSetPiece();
    };

    if (a[1]) {
        g_choiceLastAction = 1;
        move(-1);
        if (choiceCount == 0) preview();
    }
    if (a[3]) {
        g_choiceLastAction = 3;
        move(1);
        if (choiceCount == 0) preview();
    }
    if (a[5]) {
        g_choiceLastAction = 5;
        ++choiceCount;
        CMatchPlayer* chosen = t.Figure(takerIndex);
        if (period == 4) chosen->shootoutOrder = shootoutKicks / 2 + choiceCount;
        if (choiceCount > 1) t.takerQueue.push_back(chosen);
        if (period == 4 && shootoutKicks < 10 && choiceCount != 5)
            move(1);
        else
            t.userPicksTaker = 0;
    }
}
