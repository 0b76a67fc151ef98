#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The sound-device stand-in under audio: sound buffers of any PCM format,
// looping or one-shot, mixed in software into one stereo output whose play
// cursors move at each buffer's own rate. Backends: SDL2 (its audio callback
// mixes every playing buffer), Null (no device: no buffer can be made) and
// Fake (tests move the output on by hand and read the bytes).
namespace plat {

struct SoundFormat {
    uint32_t rate = 22050;    // frames per second
    uint16_t bits = 16;       // 8 (unsigned) or 16 (signed)
    uint16_t channels = 2;    // 1 or 2
    uint32_t BlockAlign() const { return uint32_t(bits / 8u) * channels; }
};

// Status bits and Play flags.
enum : uint32_t { kSoundPlaying = 0x1, kSoundLooping = 0x4 };
enum : uint32_t { kSoundPlayLooping = 0x1 };
// Volume in hundredths of a decibel (gain 10^(v/2000)); pan attenuates the
// other side the same way.
constexpr int32_t kSoundVolumeSilent = -10000;
constexpr int32_t kSoundPanLeft = -10000;
constexpr int32_t kSoundPanRight = 10000;
constexpr uint32_t kSoundMinFrequency = 100;
constexpr uint32_t kSoundMaxFrequency = 200000;

class SoundMixer;

class SoundBuffer {
public:
    SoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundFormat& format, uint32_t bytes);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const SoundFormat& Format() const { return format_; }
    uint32_t Size() const { return size_; }

    // The region of `bytes` from `offset`, wrapping at the end: the first part
    // and (on wrap) the second. The parts are a private copy that Unlock
    // writes back, so the mixer never reads half-written bytes. One lock at a
    // time; false when the region does not fit or a lock is already held.
    bool Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2);
    bool Unlock();

    bool Play(uint32_t flags);
    bool Stop();
    uint32_t Status() const;
    // Bytes from the start, a multiple of the block align.
    uint32_t PlayCursor() const;
    bool SetPlayCursor(uint32_t bytes);
    // 0 restores the format's own rate.
    bool SetFrequency(uint32_t hz);
    uint32_t Frequency() const;
    // -10000..0; other values are refused.
    bool SetVolume(int32_t hundredthsDb);
    int32_t Volume() const;
    // -10000..10000; other values are refused.
    bool SetPan(int32_t pan);
    int32_t Pan() const;

    // A copy of the whole buffer (tests).
    std::vector<uint8_t> Bytes() const;

private:
    friend class SoundMixer;
    void UpdateGains();
    // Adds this buffer's next `frames` into the stereo accumulator at the
    // output rate and moves the cursor on; called with the mixer's lock held.
    void MixInto(int32_t* acc, uint32_t frames, uint32_t outputRate);

    std::shared_ptr<SoundMixer> mixer_;
    SoundFormat format_;
    uint32_t size_ = 0;
    uint32_t frames_ = 0;
    std::vector<uint8_t> data_;
    std::vector<uint8_t> staging_;
    uint32_t lockOffset_ = 0, lockBytes_ = 0;
    bool locked_ = false;
    bool playing_ = false, looping_ = false;
    uint64_t position_ = 0;   // frames, 32.32 fixed point
    uint32_t frequency_ = 0;
    int32_t volume_ = 0, pan_ = 0;
    int32_t gainLeft_ = 65536, gainRight_ = 65536;   // 16.16
};

// What every backend shares: the buffers and the software mix of them.
class SoundMixer {
public:
    explicit SoundMixer(uint32_t outputRate) : outputRate_(outputRate) {}
    uint32_t OutputRate() const { return outputRate_; }
    // Interleaved stereo, 16-bit, `frames` frames: every playing buffer mixed
    // and clipped; cursors move on.
    void Mix(int16_t* out, uint32_t frames);
    size_t BufferCount();

private:
    friend class SoundBuffer;
    std::mutex mutex_;
    std::vector<SoundBuffer*> buffers_;
    std::vector<int32_t> acc_;
    uint32_t outputRate_;
};

// A device that opens in the background is first opening, then open or
// failed; the others are open or failed from the start.
enum class SoundDeviceState : uint8_t { kOpening, kOpen, kFailed };

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual const char* Name() const = 0;
    // True unless it failed: buffers may be made while it opens.
    virtual bool IsAvailable() const { return mixer_ != nullptr; }
    virtual SoundDeviceState State() const { return IsAvailable() ? SoundDeviceState::kOpen : SoundDeviceState::kFailed; }
    // A stopped, silent buffer; null without a device or for a format other
    // than 8/16 bits, 1/2 channels, 100..200000 Hz, or a size that is not a
    // whole number of frames.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, uint32_t bytes);
    uint32_t OutputRate() const { return mixer_ ? mixer_->OutputRate() : 0; }

protected:
    std::shared_ptr<SoundMixer> mixer_;
};

// No device: the game's silent paths.
class NullSoundDevice : public SoundDevice {
public:
    const char* Name() const override { return "none"; }
};

// A device whose output moves only when the test says so.
class FakeSoundDevice : public SoundDevice {
public:
    explicit FakeSoundDevice(uint32_t outputRate = 22000);
    const char* Name() const override { return "fake"; }
    std::unique_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, uint32_t bytes) override;
    // Mixes `frames` output frames (interleaved stereo) and moves every
    // playing buffer on.
    std::vector<int16_t> Render(uint32_t frames);
    // The same for a time, keeping the fraction of a frame between calls.
    void AdvanceMs(uint32_t ms);
    size_t BufferCount() { return mixer_->BufferCount(); }
    // Refuses every CreateBuffer while set.
    bool failCreate = false;
    int created = 0;

private:
    uint64_t msRemainder_ = 0;
};

// The SDL2 audio device, stereo 16-bit at `outputRate`, opening on a thread
// of its own: it returns at once, and the device is opening until SDL's
// audio has started and its output opened (open), or not (failed: SDL's
// audio is let go on that thread too). Null only when no thread can start.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice(uint32_t outputRate = 44100);
// Tests: called on the opening thread before SDL's audio is started, for
// devices made afterwards; empty for none.
void SetSdlSoundOpeningHook(std::function<void()> hook);

// The backend in use. EnsureSoundDevice installs SDL unless one is there
// (tests install a Fake one first), or a Null one when no SDL device can
// even begin to open.
std::shared_ptr<SoundDevice> GetSoundDevice();
void SetSoundDevice(std::shared_ptr<SoundDevice> device);
std::shared_ptr<SoundDevice> EnsureSoundDevice();
void ShutdownSoundDevice();

}  // namespace plat
