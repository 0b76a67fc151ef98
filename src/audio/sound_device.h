#pragma once
#include <cstdint>
#include <memory>

#include "frame/lock.h"
#include "platform/sound.h"

// The process-wide sound device and the mixing volume table. Sound is
// optional: without a device every audio object stays silent.

// Serialises every module mix across players, and the table's filling.
extern CLock g_mixerLock;
// [volume 0..128][unsigned sample byte] = volume * (byte - 128).
extern int16_t g_mixVolumeTable[129][256];

void BuildMixVolumeTable();
// Opens the device (the window is not needed here); answers the available flag.
int InitDirectSound(void* window);
// Releases the device; 1 when one was held, else 0.
int ShutdownDirectSound();
int IsSoundAvailable();

constexpr uint32_t kInvalidArgument = 0x80070057u;
// With a null out pointer kInvalidArgument; 1 and a null device without
// sound; 0 and a reference to the device otherwise.
uint32_t GetDirectSound(std::shared_ptr<plat::SoundDevice>* out);

// A volume percentage in the device's hundredths of a decibel:
// 100 * trunc(-10 * log2(100 / percent)), -10000 for 0.
int32_t PercentToHundredthsDb(unsigned percent);
