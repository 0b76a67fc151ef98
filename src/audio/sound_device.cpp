/*
 * Holds the process's shared sound device and the volume table for mixing. InitDirectSound builds
 * the table and then opens the device; GetDirectSound hands out shared references, so a caller's
 * device object outlives ShutdownDirectSound's reset. The mutex guards the device pointer, while
 * the table is filled under g_mixerLock.
 */
#include "audio/sound_device.h"

#include <atomic>
#include <cmath>
#include <mutex>

CLock g_mixerLock;
int16_t g_mixVolumeTable[129][256];

namespace {
// Written on the main thread only; audio threads read the flag and take
// references to the device.
struct DeviceState {
    std::mutex mutex;
    std::shared_ptr<plat::SoundDevice> device;
    // Atomic so that IsSoundAvailable can answer no without taking the mutex.
    std::atomic<int> available{0};
    int tableBuilt = 0;
} g_sound;
}  // namespace

void BuildMixVolumeTable() {
    CLockGuard guard(&g_mixerLock);
    if (g_sound.tableBuilt) return;
    // The extremes are 128 * -128 = -16384 and 128 * 127 = 16256, so each product fits 16 bits.
    for (int v = 0; v <= 128; ++v)
        for (int s = 0; s < 256; ++s) g_mixVolumeTable[v][s] = int16_t(v * (s - 128));
    g_sound.tableBuilt = 1;
}

int InitDirectSound(void*) {
    if (IsSoundAvailable()) return 1;
    BuildMixVolumeTable();
    std::shared_ptr<plat::SoundDevice> d = plat::EnsureSoundDevice();
    std::lock_guard<std::mutex> g(g_sound.mutex);
    g_sound.device = d;
    g_sound.available = d && d->IsAvailable() ? 1 : 0;
    return g_sound.available;
}

int ShutdownDirectSound() {
    {
        std::lock_guard<std::mutex> g(g_sound.mutex);
        if (!g_sound.device) return 0;
        g_sound.device.reset();
        g_sound.available = 0;
    }
    // Called with the mutex released, so threads asking for the device aren't held up meanwhile.
    plat::ShutdownSoundDevice();
    return 1;
}

int IsSoundAvailable() {
    if (!g_sound.available) return 0;
    // A device still opening counts; one whose opening failed no longer does.
    std::lock_guard<std::mutex> g(g_sound.mutex);
    return g_sound.device && g_sound.device->IsAvailable() ? 1 : 0;
}

uint32_t GetDirectSound(std::shared_ptr<plat::SoundDevice>* out) {
    if (!out) return kInvalidArgument;
    std::lock_guard<std::mutex> g(g_sound.mutex);
    if (!g_sound.available || !g_sound.device || !g_sound.device->IsAvailable()) {
        out->reset();
        return 1;
    }
    *out = g_sound.device;
    return 0;
}

int32_t PercentToHundredthsDb(unsigned percent) {
    if (percent == 0) return plat::kSoundVolumeSilent;
    // Truncated before the multiplication, so steps are whole decibels: 50 gives -1000, 75 gives
    // -4.15 and so -400, and 100 gives 0.
    return 100 * int32_t(std::trunc(-10.0 * std::log2(100.0 / double(percent))));
}
