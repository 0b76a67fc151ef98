// The match viewer's pitch, events, sound calls and the engine's globals.
#include "match/engine/match_view.h"

#include <cstdlib>

#include "frame/match_random.h"
#include "match/engine/match_sounds.h"
#include "match/match_day.h"
#include "render3d/raster.h"
#include "render3d/texture.h"
#include "toolkit/input_device.h"

namespace {
// The constructor reads this once, so a factory installed later reaches only views built after
// that. ResetMatchEngineState leaves it and the loaders installed.
MatchViewWindowFactory g_windowFactory = nullptr;
CMatchDrawLoaders g_drawLoaders;
}  // namespace

void SetMatchViewWindowFactory(MatchViewWindowFactory factory) { g_windowFactory = factory; }

void SetMatchDrawLoaders(const CMatchDrawLoaders& loaders) { g_drawLoaders = loaders; }
const CMatchDrawLoaders& MatchDrawLoaders() { return g_drawLoaders; }

// The global device list owns both keyboards and the view keeps bare pointers to them, which is
// why the destructor has to erase them from that list.
CMatchView::CMatchView() {
    ownOptions.effectsSound = ownOptions.crowdSound = ownOptions.commentary = 0;
    window = g_windowFactory ? g_windowFactory() : nullptr;
    if (!window) window = std::make_unique<CHeadlessMatchWindow>();
    for (int s = 0; s < 2; ++s) {
        g_inputDevices.push_back(std::make_unique<CInputDevice>(nullptr, CInputDevice::kKeyboard, 256));
        inputDevices[s] = g_inputDevices.back().get();
    }
}

CMatchView::~CMatchView() {
    // Only this view's own two: another view may still hold its pair.
    for (CInputDevice* d : inputDevices)
        std::erase_if(g_inputDevices, [d](const std::unique_ptr<CInputDevice>& p) { return p.get() == d; });
    if (netMeshTexture) g_textureCache.Release(kNetMeshTexture);
}

// Sizes are 16.16 fixed point: a 105 m pitch comes in as 6881280 and gives a halfLength of
// 3440640, or 52.5 m.
void CMatchView::SetPitchSize(int32_t length, int32_t width) {
    const int32_t M = kFixedOne;
    halfLength = length / 2;
    halfWidth = width / 2;
    pitchBox.Set(-halfLength, -halfWidth, -M, halfLength, halfWidth, 1000 * M);
    const int32_t d[13] = {25 * M,
                           halfLength + 35 * M, halfLength + 15 * M, halfLength + 15 * M, halfLength + 6 * M,
                           halfWidth + 35 * M, halfWidth + 15 * M, halfWidth + 15 * M, halfWidth + 6 * M,
                           halfLength + 12 * M, halfLength + 4 * M, halfWidth + 12 * M, halfWidth + 4 * M};
    std::copy(std::begin(d), std::end(d), stadiumDistances);
}

void CMatchView::SetPlayState(int state) {
    // Once the whistle state is set, only a direct write to playState leaves it.
    if (playState == kPlayWhistle) return;
    playState = state;
    // A free kick (5) followed by state 1 still leaves 5 here, so the kind of restart can be read
    // while it is being taken.
    if (state != 1) lastRestartKind = state;
}

int CMatchView::PresentationMode() const { return matchDay ? matchDay->options.mode : 5; }

const CMatchOptions& CMatchView::Options() const { return matchDay ? matchDay->options : ownOptions; }
CMatchOptions& CMatchView::Options() { return matchDay ? matchDay->options : ownOptions; }

// The absolute values cover both ends. The area is 16.5 m deep and 20.16 m to each side, so with a
// halfLength of 52.5 m, x must lie beyond 36 m; a point exactly on that line is outside.
bool CMatchView::InPenaltyArea(const CVector& p) const {
    return p.IsInBox(pitchBox) && std::llabs(int64_t(p.x)) > int64_t(halfLength) - 1081344 &&
           std::llabs(int64_t(p.y)) < 1321205;
}

void CMatchView::PlayEffect(const char* row) {
    if (sound) sound->PlayEffect(row);
}

void CMatchView::Say(Phrase phrase, int a, int b, int c) {
    if (!commentaryOn || !sound) return;
    // Draws made while a phrase is chosen must not shift the match's random sequence, or play
    // would differ with the commentary on and off.
    const uint32_t seed = GetMatchRandomSeed();
    sound->Say(phrase, a, b, c);
    SetMatchRandomSeed(seed);
}

uint8_t* CMatchView::TexturePage(int i) const {
    if (!texturePages.data || i < 0 || i > 3) return nullptr;
    const uintptr_t at = reinterpret_cast<uintptr_t>(texturePages.data);
    // Rounds up to a page boundary: a buffer starting 0x1000 past a 64 KB boundary skips 0xF000
    // bytes, while the outer remainder makes an aligned one skip none. The skipped bytes can cost
    // the last page, hence the check below.
    uint8_t* first = texturePages.data + (kTexelPageSize - at % kTexelPageSize) % kTexelPageSize;
    if (first + (i + 1) * kTexelPageSize > texturePages.data + texturePages.count) return nullptr;
    return first + i * kTexelPageSize;
}

void ResetMatchEngineState() {
    ResetAnimationTable();
    g_replaying = 0;
    g_replayFreeze = 0;
    g_replayTick = 0;
    g_recording = 1;
    g_hoardingStep = 0;
    g_hoardingOffset = 0;
    g_textureCache.Clear();
    g_hdpStep = 0;
    g_hdpTime = 0;
    g_choiceLastAction = -1;
    g_choiceActionTime = 0;
    g_lineTextureRect = {};
}

void SetMatchLineTexture() { SetLineTextureRect(7.1, 2.1, 9.9, 5.9); }
