/*
 * Runs audio tests against a fake output and builds small S3M songs to feed the player. AudioTest
 * installs the device before InitDirectSound and ties it to the audio clock, so advancing the
 * clock moves the device on by the same milliseconds. The free functions put songs and events
 * together as plain values, and Parsed turns a song into bytes and loads them as a module file
 * would be.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/audio_thread.h"
#include "audio/modplayer.h"
#include "audio/s3m_writer.h"
#include "audio/sound_device.h"
#include "platform/rand.h"
#include "platform/sound.h"
#include "platform/temp_roots.h"

// A fake sound device, audio threads stepped by the test, fresh folders.
class AudioTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        ResetAudioState();
        fake = std::make_shared<plat::FakeSoundDevice>(22000);
        plat::SetSoundDevice(fake);
        SetAudioThreadsManual(true);
        SetAudioClockListener([this](uint32_t ms) { fake->AdvanceMs(ms); });
        ASSERT_EQ(InitDirectSound(nullptr), 1);
        // A fixed seed gives every test the same random numbers.
        plat::SRand(1);
    }
    void TearDown() override {
        // The audio state is reset while the device is still held, and the folders go last.
        ResetAudioState();
        fake.reset();
        TempRoots::TearDown();
    }
    std::shared_ptr<plat::FakeSoundDevice> fake;
};

// A one-sample song: a square wave of `length` bytes at C2Spd 8363.
inline S3MSong SquareSong(uint32_t length = 1000, bool loop = false, uint32_t loopBegin = 0, uint32_t loopEnd = 0) {
    S3MSong s;
    S3MSample smp;
    smp.name = "square";
    smp.data.resize(length);
    // Eight bytes of 0x40, then eight of 0xC0: one period is 16 bytes.
    for (uint32_t i = 0; i < length; ++i) smp.data[i] = (i / 8) % 2 ? 0xC0 : 0x40;
    smp.flags = loop ? 1 : 0;
    smp.loopBegin = loopBegin;
    smp.loopEnd = loopEnd;
    s.instruments.push_back(smp);
    s.patterns.resize(1);
    // Plays pattern 0, then 255 ends the order list.
    s.orders = {0, 255};
    return s;
}

inline S3MEvent Note(int channel, int octave, int semitone, int instrument = 1) {
    S3MEvent e;
    e.channel = uint8_t(channel);
    e.hasNote = true;
    e.note = S3MNote(octave, semitone);
    // S3M instruments count from 1, so the default is the first one.
    e.instrument = uint8_t(instrument);
    return e;
}

inline S3MEvent WithEffect(S3MEvent e, char effect, int parameter) {
    e.hasEffect = true;
    // Letters are stored from 1: 'A' is 1 and 'D' is 4.
    e.effect = uint8_t(effect - 'A' + 1);
    e.parameter = uint8_t(parameter);
    return e;
}

inline S3MEvent Effect(int channel, char effect, int parameter) {
    S3MEvent e;
    e.channel = uint8_t(channel);
    return WithEffect(e, effect, parameter);
}

inline S3MEvent WithVolume(S3MEvent e, int volume) {
    e.hasVolume = true;
    e.volume = uint8_t(volume);
    return e;
}

// A player holding the song's tables, without a device (offline).
inline std::unique_ptr<CModPlayer> Parsed(const S3MSong& song) {
    auto p = std::make_unique<CModPlayer>();
    std::vector<uint8_t> bytes = WriteS3M(song);
    EXPECT_EQ(p->ParseModule(bytes.data(), uint32_t(bytes.size())), CModPlayer::kLoaded);
    return p;
}
