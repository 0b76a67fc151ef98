// The sound buffers and their software mix, through the fake device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "platform/cpuinfo.h"
#include "platform/sound.h"

namespace {

// A frame takes channels * bits / 8 bytes, so the sizes below are built from it: one second at
// 22050 Hz, 16 bits, stereo is 22050 * 4 bytes.
plat::SoundFormat Format(uint32_t rate, uint16_t bits, uint16_t channels) {
    plat::SoundFormat f;
    f.rate = rate;
    f.bits = bits;
    f.channels = channels;
    return f;
}

// Fills a 16-bit mono buffer with one constant value.
void Fill16(plat::SoundBuffer& b, int16_t value) {
    void *p1, *p2;
    uint32_t n1, n2;
    // A lock from offset 0 over the full size cannot wrap, so the whole buffer lies in the first
    // region and the second is ignored. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(b.Lock(0, b.Size(), &p1, &n1, &p2, &n2));
    auto* s = static_cast<int16_t*>(p1);
    for (uint32_t i = 0; i < n1 / 2; ++i) s[i] = value;
    ASSERT_TRUE(b.Unlock());
}

TEST(SoundBuffer, LockGivesTwoRegionsOnWrapAndUnlockWritesBack) {
    plat::FakeSoundDevice dev;
    auto b = dev.CreateBuffer(Format(11000, 8, 1), 1000);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Bytes()[0], 0x80);   // new buffers hold silence
    void *p1, *p2;
    uint32_t n1, n2;
    // 900 + 200 runs 100 bytes past the end of the 1000-byte buffer, so the lock splits: 100 bytes
    // at offset 900 and 100 at offset 0.
    ASSERT_TRUE(b->Lock(900, 200, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(n2, 100u);
    ASSERT_NE(p2, nullptr);
    // A second lock while one is held is refused.
    void *q1, *q2;
    uint32_t m1, m2;
    // Separate output variables keep p1 and p2 intact, since the held lock is still written
    // through below.
    EXPECT_FALSE(b->Lock(0, 10, &q1, &m1, &q2, &m2));
    std::memset(p1, 1, n1);
    std::memset(p2, 2, n2);
    // Nothing reaches the buffer before Unlock.
    EXPECT_EQ(b->Bytes()[950], 0x80);
    ASSERT_TRUE(b->Unlock());
    const auto bytes = b->Bytes();
    // Bytes 899 and 100 are the neighbours just outside the locked range; they must still be
    // silence.
    EXPECT_EQ(bytes[899], 0x80);
    EXPECT_EQ(bytes[900], 1);
    EXPECT_EQ(bytes[999], 1);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[99], 2);
    EXPECT_EQ(bytes[100], 0x80);
    // Offsets run from 0 to 999, so 1000 is refused even for one byte; a length above the size is
    // refused too, as the wrapped part would overlap the start.
    EXPECT_FALSE(b->Lock(1000, 1, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(b->Lock(0, 1001, &p1, &n1, &p2, &n2));
}

TEST(SoundBuffer, CursorMovesAtTheBufferRate) {
    plat::FakeSoundDevice dev(44100);
    // One second of sound: 22050 frames of 4 bytes.
    auto b = dev.CreateBuffer(Format(22050, 16, 2), 22050 * 4);
    ASSERT_TRUE(b);
    // Rendering must not move the cursor of a buffer that has not been started.
    dev.Render(100);
    EXPECT_EQ(b->PlayCursor(), 0u);
    EXPECT_EQ(b->Status(), 0u);
    ASSERT_TRUE(b->Play(plat::kSoundPlayLooping));
    EXPECT_EQ(b->Status(), plat::kSoundPlaying | plat::kSoundLooping);
    dev.Render(4410);   // 0.1 s
    // 4410 device frames at 44100 Hz consume 2205 buffer frames at 22050 Hz; the cursor counts
    // bytes, hence the factor 4.
    EXPECT_EQ(b->PlayCursor(), 2205u * 4);
    // At 44100 Hz the buffer advances one frame for each device frame, so the next 4410 frames
    // move it by 4410. The change applies while playing and keeps the position.
    ASSERT_TRUE(b->SetFrequency(44100));
    dev.Render(4410);
    EXPECT_EQ(b->PlayCursor(), (2205u + 4410u) * 4);
    // Looping wraps.
    dev.Render(44100 / 2);
    // 22050 more frames are exactly one buffer length, so the cursor comes back to frame 6615.
    EXPECT_EQ(b->PlayCursor(), (2205u + 4410u + 22050u - 22050u) * 4);
    // Frequency 0 restores the rate of the buffer's format.
    ASSERT_TRUE(b->SetFrequency(0));
    EXPECT_EQ(b->Frequency(), 22050u);
    EXPECT_TRUE(b->SetPlayCursor(400));
    EXPECT_EQ(b->PlayCursor(), 400u);
    // The size itself is already past the last valid position.
    EXPECT_FALSE(b->SetPlayCursor(22050 * 4));
    EXPECT_TRUE(b->Stop());
    EXPECT_EQ(b->Status(), 0u);
}

TEST(SoundBuffer, OneShotStopsAtTheEndAndRewinds) {
    plat::FakeSoundDevice dev(11000);
    auto b = dev.CreateBuffer(Format(11000, 8, 1), 1100);
    ASSERT_TRUE(b->Play(0));
    EXPECT_EQ(b->Status(), plat::kSoundPlaying);
    // At one byte a frame this leaves 100 of the 1100 bytes, so the next 200 frames run over the
    // end; without the looping flag that stops the buffer and puts its cursor back to 0.
    dev.Render(1000);
    EXPECT_EQ(b->PlayCursor(), 1000u);
    dev.Render(200);
    EXPECT_EQ(b->Status(), 0u);
    EXPECT_EQ(b->PlayCursor(), 0u);
}

TEST(SoundBuffer, VolumeAndPanGains) {
    struct Case {
        // Hundredths of a decibel: -2000 is -20 dB, a gain of 0.1. A negative pan lowers the right
        // side, a positive one the left, on top of the volume: -1000 with pan 1000 gives -2000 on
        // the left (0.1) and -1000 on the right (0.316).
        int32_t volume, pan;
        double left, right;
    } cases[] = {
        {0, 0, 1.0, 1.0},         {-2000, 0, 0.1, 0.1},   {-600, 0, 0.501, 0.501},
        {0, -2000, 1.0, 0.1},     {0, 2000, 0.1, 1.0},    {0, -10000, 1.0, 0.0},
        {-10000, 0, 0.0, 0.0},    {-1000, 1000, 0.1, 0.316},
    };
    for (const Case& c : cases) {
        // Device and buffer share one rate, so the constant samples reach the output without
        // resampling; the mono sample feeds both out[0], left, and out[1], right.
        plat::FakeSoundDevice dev(22000);
        auto b = dev.CreateBuffer(Format(22000, 16, 1), 22000 * 2);
        Fill16(*b, 16000);
        ASSERT_TRUE(b->SetVolume(c.volume));
        ASSERT_TRUE(b->SetPan(c.pan));
        b->Play(plat::kSoundPlayLooping);
        const auto out = dev.Render(10);
        // The margin of 33 steps covers the gains rounded to three digits in the table.
        EXPECT_NEAR(out[0], 16000 * c.left, 16000 * 0.002 + 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], 16000 * c.right, 16000 * 0.002 + 1) << c.volume << " " << c.pan;
    }
    plat::FakeSoundDevice dev;
    auto b = dev.CreateBuffer(Format(22000, 16, 1), 2200);
    EXPECT_FALSE(b->SetVolume(1));        // above 0 dB is refused
    EXPECT_FALSE(b->SetVolume(-10001));
    EXPECT_FALSE(b->SetPan(10001));
    // Refused values leave the earlier setting in place.
    EXPECT_EQ(b->Volume(), 0);
}

TEST(SoundBuffer, MixAddsBuffersAndClips) {
    plat::FakeSoundDevice dev(22000);
    auto a = dev.CreateBuffer(Format(22000, 16, 1), 2200);
    // 2200 bytes are 1100 frames in both buffers, though the sample layouts differ; the mix has to
    // bring 8-bit unsigned and 16-bit signed samples to one scale.
    auto c = dev.CreateBuffer(Format(22000, 8, 2), 2200);
    Fill16(*a, 20000);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_TRUE(c->Lock(0, 2200, &p1, &n1, &p2, &n2));
    for (uint32_t i = 0; i < n1; i += 2) {
        static_cast<uint8_t*>(p1)[i] = 0xFF;       // left: +127 << 8
        static_cast<uint8_t*>(p1)[i + 1] = 0x00;   // right: -128 << 8
    }
    c->Unlock();
    a->Play(plat::kSoundPlayLooping);
    c->Play(plat::kSoundPlayLooping);
    const auto out = dev.Render(4);
    EXPECT_EQ(out[0], 32767);             // 20000 + 32512 clipped
    // The sum, -12768, is in range, so this side passes unclipped.
    EXPECT_EQ(out[1], 20000 - 32768);
    EXPECT_EQ(dev.BufferCount(), 2u);
    // Destroying a buffer takes it off the device's list.
    a.reset();
    EXPECT_EQ(dev.BufferCount(), 1u);
}

TEST(SoundDevice, RefusesUnusableFormatsAndNullMakesNothing) {
    plat::FakeSoundDevice dev;
    // Each refusal breaks one rule: 24 bits, three channels, a rate of 50 Hz, 6001 bytes that do
    // not divide into 4-byte frames, and an empty buffer. The accepted call after them differs
    // from the last two only in its size.
    EXPECT_FALSE(dev.CreateBuffer(Format(22000, 24, 2), 6000));
    EXPECT_FALSE(dev.CreateBuffer(Format(22000, 16, 3), 6000));
    EXPECT_FALSE(dev.CreateBuffer(Format(50, 16, 2), 6000));
    EXPECT_FALSE(dev.CreateBuffer(Format(22000, 16, 2), 6001));
    EXPECT_FALSE(dev.CreateBuffer(Format(22000, 16, 2), 0));
    EXPECT_TRUE(dev.CreateBuffer(Format(22000, 16, 2), 6000));
    plat::NullSoundDevice none;
    EXPECT_FALSE(none.IsAvailable());
    EXPECT_FALSE(none.CreateBuffer(Format(22000, 16, 2), 6000));
}

// The device opens on a thread of its own: its maker never waits for SDL's
// audio, whether the opening works (SDL's dummy driver, a device without a
// sound card, as the tests run) or fails (a driver SDL does not have).
// Buffers made while it opens play once it is open; a failed device makes
// no more.
TEST(SoundDevice, TheSdlDeviceOpensWithoutHoldingUpItsMaker) {
    struct Case {
        const char* driver;
        plat::SoundDeviceState ends;
    } cases[] = {{"dummy", plat::SoundDeviceState::kOpen}, {"no-such-driver", plat::SoundDeviceState::kFailed}};
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // A copy, because setenv may invalidate the text getenv returned; afterwards the pointer is
    // only tested for null.
    const std::string kept = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        std::promise<void> gate;
        // A shared_future can be copied, so the lambda holds its own; with a plain future it could
        // only be moved.
        std::shared_future<void> open = gate.get_future().share();
        plat::SetSdlSoundOpeningHook([open] { open.wait(); });
        auto dev = plat::CreateSdlSoundDevice(22050);
        // Cleared at once so that the hook does not reach a later device; this one is expected to
        // stay held at the gate.
        plat::SetSdlSoundOpeningHook({});
        ASSERT_TRUE(dev);
        // Made while the opening is held back.
        EXPECT_EQ(dev->State(), plat::SoundDeviceState::kOpening);
        // A device still opening counts as available, so callers may already create and start
        // buffers.
        EXPECT_TRUE(dev->IsAvailable());
        EXPECT_STREQ(dev->Name(), "sdl");
        auto b = dev->CreateBuffer(Format(22050, 16, 2), 22050 * 4);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->Play(plat::kSoundPlayLooping));
        gate.set_value();
        // Polls for about 5 seconds at most, so an opening that hangs fails the check below rather
        // than looping forever.
        for (int i = 0; i < 500 && dev->State() == plat::SoundDeviceState::kOpening; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(dev->State(), c.ends);
        if (c.ends == plat::SoundDeviceState::kOpen) {
            // The device pulls the buffer made before it opened.
            for (int i = 0; i < 500 && b->PlayCursor() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_NE(b->PlayCursor(), 0u);
        } else {
            EXPECT_FALSE(dev->IsAvailable());
            EXPECT_FALSE(dev->CreateBuffer(Format(22050, 16, 2), 22050 * 4));
        }
        // The buffer goes before the device that made it, and both before the next pass changes
        // the driver.
        b.reset();
        dev.reset();
    }
    // An unset variable and an empty one both leave kept empty; the pointer tells them apart, so
    // an unset one is removed again.
    if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(CpuInfo, SignaturesDecode) {
    struct Case {
        // The low three hex digits are family, model and stepping: 0x0543 reads 5, 4, 3. The
        // vendor matters as well: the same signature under AuthenticAMD is expected as model 7,
        // while 0x0612 keeps its model 1.
        uint32_t signature;
        const char* vendor;
        int family, model, stepping;
    } cases[] = {
        {0x0543, "GenuineIntel", 5, 4, 3},
        {0x0543, "AuthenticAMD", 5, 7, 3},
        {0x0612, "AuthenticAMD", 6, 1, 2},
        {0x0480, "GenuineIntel", 4, 8, 0},
    };
    for (const Case& c : cases) {
        const CCpuInfo i = DecodeCpuSignature(c.signature, 0, c.vendor);
        EXPECT_EQ(i.family, c.family) << c.vendor;
        EXPECT_EQ(i.model, c.model) << c.vendor;
        EXPECT_EQ(i.stepping, c.stepping) << c.vendor;
        EXPECT_STREQ(i.vendor, c.vendor);
    }
    // Without identification the machine counts as a modern one.
    const CCpuInfo none = DecodeCpuSignature(0, 0, nullptr);
    EXPECT_EQ(none.family, 6);
    EXPECT_EQ(none.model, 0);
    // A null vendor becomes an empty string, so the field can be compared without a null check.
    EXPECT_STREQ(none.vendor, "");
    // This machine was identified before main, and is not a slow one.
    EXPECT_GE(plat::ProcessorFamily(), 5);
}

}  // namespace
