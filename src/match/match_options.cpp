#include "match/match_options.h"

#include "audio/sound_device.h"
#include "core/bytes.h"
#include "platform/cpuinfo.h"

namespace {

int DefaultCpuFamily() { return plat::ProcessorFamily(); }
int DefaultSound() { return IsSoundAvailable(); }

MatchOptionsQuery g_cpuFamilyQuery = DefaultCpuFamily;
MatchOptionsQuery g_soundQuery = DefaultSound;

// Enumerated fields with their inclusive upper bound, in saved order after the keys.
int32_t Ranged(uint8_t byte, int32_t max, int32_t fallback) { return byte <= max ? byte : fallback; }
int32_t Flag(uint8_t byte) { return byte == 1 ? 1 : 0; }
uint8_t Out(int32_t value, int32_t max, int32_t fallback) {
    return uint8_t(value >= 0 && value <= max ? value : fallback);
}

}  // namespace

void SetMatchOptionsMachine(MatchOptionsQuery cpuFamily, MatchOptionsQuery soundAvailable) {
    g_cpuFamilyQuery = cpuFamily ? cpuFamily : DefaultCpuFamily;
    g_soundQuery = soundAvailable ? soundAvailable : DefaultSound;
}

bool IsMatchSoundAvailable() { return g_soundQuery() != 0; }

CMatchOptions& CMatchOptions::SetDefaults() {
    return SetDefaults(g_cpuFamilyQuery(), g_soundQuery() != 0);
}

CMatchOptions& CMatchOptions::SetDefaults(int cpuFamily, bool soundAvailable) {
    *this = CMatchOptions{};
    const bool slow = cpuFamily < 5;
    showSky = animatedBoards = shadows = slow ? 0 : 1;
    pitchDetail = slow ? 3 : 0;
    stadiumDetail = slow ? 2 : 0;
    effectsSound = crowdSound = commentary = soundAvailable ? 1 : 0;
    return *this;
}

void CMatchOptions::GetSecondKeys(uint16_t* up, uint16_t* down, uint16_t* left, uint16_t* right,
                                  uint16_t* fifth, uint16_t* sixth) const {
    uint16_t* outs[6] = {up, down, left, right, fifth, sixth};
    for (int i = 0; i < 6; ++i)
        if (outs[i]) *outs[i] = player2Keys[i];
}

void CMatchOptions::Encode(uint8_t out[kSavedBytes]) const {
    // A value out of range is never set by our code; write the default for it
    // so the form always reads back as written.
    CMatchOptions d;
    d.SetDefaults();
    out[0] = Out(mode, 5, d.mode);
    out[1] = showPreMatch ? 1 : 0;
    out[2] = Out(player1Device, 2, d.player1Device);
    out[3] = Out(player2Device, 2, d.player2Device);
    for (int i = 0; i < 6; ++i) {
        le::Put16(out + 4 + 2 * i, uint32_t(player1Keys[i]));
        le::Put16(out + 16 + 2 * i, uint32_t(player2Keys[i]));
    }
    out[28] = Out(displayMode, 5, d.displayMode);
    out[29] = showSky ? 1 : 0;
    out[30] = animatedBoards ? 1 : 0;
    out[31] = shadows ? 1 : 0;
    out[32] = Out(pitchDetail, 3, d.pitchDetail);
    out[33] = Out(stadiumDetail, 2, d.stadiumDetail);
    out[34] = Out(camera, 11, d.camera);
    out[35] = Out(autoCamera, 2, d.autoCamera);
    out[36] = effectsSound ? 1 : 0;
    out[37] = crowdSound ? 1 : 0;
    out[38] = commentary ? 1 : 0;
    out[39] = Out(matchLength, 3, d.matchLength);
}

void CMatchOptions::Decode(const uint8_t in[kSavedBytes]) {
    CMatchOptions d;
    d.SetDefaults();
    mode = Ranged(in[0], 5, d.mode);
    showPreMatch = in[1] ? 1 : 0;
    player1Device = Ranged(in[2], 2, d.player1Device);
    player2Device = Ranged(in[3], 2, d.player2Device);
    for (int i = 0; i < 6; ++i) {
        player1Keys[i] = le::Get16(in + 4 + 2 * i);
        player2Keys[i] = le::Get16(in + 16 + 2 * i);
    }
    displayMode = Ranged(in[28], 5, d.displayMode);
    showSky = Flag(in[29]);
    animatedBoards = Flag(in[30]);
    shadows = Flag(in[31]);
    pitchDetail = Ranged(in[32], 3, d.pitchDetail);
    stadiumDetail = Ranged(in[33], 2, d.stadiumDetail);
    camera = Ranged(in[34], 11, d.camera);
    autoCamera = Ranged(in[35], 2, d.autoCamera);
    effectsSound = Flag(in[36]);
    crowdSound = Flag(in[37]);
    commentary = Flag(in[38]);
    matchLength = Ranged(in[39], 3, d.matchLength);
}

int32_t CMatchOptions::HalfTicks(int32_t matchLength) {
    static const int32_t kTicks[4] = {7200, 14400, 21600, 36000};
    return matchLength >= 0 && matchLength <= 3 ? kTicks[matchLength] : kTicks[1];
}
