// Sound buffers, their software mix, and the Null and Fake backends.
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace plat {
namespace {

// Mixes sound buffers of differing formats and rates into one 16-bit stereo stream. A buffer
// enters its mixer's list when constructed and leaves it when destroyed, and the mixer's one mutex
// guards both that list and the buffers' bytes, cursors and gains, so control calls and a mix on
// another thread take turns. A mix clears an accumulator, lets each listed buffer add its frames
// and clips the sums last. The device in use sits in a slot with a mutex of its own.
int32_t GainOf(int32_t hundredthsDb) {
    // The silent limit needs its own case: the formula would give 0.66 at -10000, which rounds to
    // 1 and not to 0.
    if (hundredthsDb <= kSoundVolumeSilent) return 0;
    // The gain is 16.16 fixed point: 0 gives 65536 (unchanged) and -2000 gives 6554, a tenth.
    return int32_t(std::lround(65536.0 * std::pow(10.0, double(hundredthsDb) / 2000.0)));
}

bool FormatUsable(const SoundFormat& f, uint32_t bytes) {
    if (f.bits != 8 && f.bits != 16) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.rate < kSoundMinFrequency || f.rate > kSoundMaxFrequency) return false;
    // Bits and channels are checked first, since a format with either at 0 has a block align of 0
    // and the remainder would divide by it.
    return bytes > 0 && bytes % f.BlockAlign() == 0;
}

}  // namespace

// ---------------------------------------------------------------- buffer

SoundBuffer::SoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundFormat& format, uint32_t bytes)
    : mixer_(std::move(mixer)), format_(format), size_(bytes) {
    frames_ = bytes / format.BlockAlign();
    // Silence of the format, as a new buffer holds.
    data_.assign(bytes, format.bits == 8 ? 0x80 : 0);
    frequency_ = format.rate;
    // Joining the list comes last: from then on a mix on another thread may read every field set
    // above.
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    mixer_->buffers_.push_back(this);
}

SoundBuffer::~SoundBuffer() {
    // Taking the lock waits for a mix in progress, so the mixer never follows a pointer to a
    // buffer that is going away.
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    auto& v = mixer_->buffers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                       uint32_t* bytes2) {
    if (!part1 || !bytes1) return false;
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    // A second lock is refused before the resize below, which could move memory the first caller
    // still writes to. With bytes no larger than the buffer, a region wraps at most once.
    if (locked_ || offset >= size_ || bytes == 0 || bytes > size_) return false;
    staging_.resize(bytes);
    // In a 1000-byte buffer, 300 bytes from offset 900 split into 100 up to the end and 200 from
    // the start.
    const uint32_t first = std::min(bytes, size_ - offset);
    std::memcpy(staging_.data(), data_.data() + offset, first);
    if (first < bytes) std::memcpy(staging_.data() + first, data_.data(), bytes - first);
    *part1 = staging_.data();
    *bytes1 = first;
    if (part2) *part2 = first < bytes ? staging_.data() + first : nullptr;
    if (bytes2) *bytes2 = bytes - first;
    // A region that wraps needs both second-part pointers. This refusal comes before locked_ is
    // set, so no Unlock is due after it.
    if (first < bytes && (!part2 || !bytes2)) return false;
    lockOffset_ = offset;
    lockBytes_ = bytes;
    locked_ = true;
    return true;
}

bool SoundBuffer::Unlock() {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    if (!locked_) return false;
    // The same split as in Lock. The whole region is written back, including bytes the caller left
    // as they were.
    const uint32_t first = std::min(lockBytes_, size_ - lockOffset_);
    std::memcpy(data_.data() + lockOffset_, staging_.data(), first);
    if (first < lockBytes_) std::memcpy(data_.data(), staging_.data() + first, lockBytes_ - first);
    locked_ = false;
    return true;
}

bool SoundBuffer::Play(uint32_t flags) {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    // The cursor is left alone: Play goes on from where Stop left it, and on a playing buffer it
    // changes only the looping.
    playing_ = true;
    looping_ = (flags & kSoundPlayLooping) != 0;
    return true;
}

bool SoundBuffer::Stop() {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    playing_ = false;
    return true;
}

uint32_t SoundBuffer::Status() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    if (!playing_) return 0;
    return kSoundPlaying | (looping_ ? uint32_t(kSoundLooping) : 0u);
}

uint32_t SoundBuffer::PlayCursor() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    return uint32_t(position_ >> 32) * format_.BlockAlign();
}

bool SoundBuffer::SetPlayCursor(uint32_t bytes) {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    if (bytes >= size_) return false;
    // Rounds down to a whole frame: with 4-byte frames, byte 10 becomes frame 2 and reads back as
    // 8. The check above keeps the cursor inside the data, which MixInto relies on because it
    // reads before it tests for the end.
    position_ = uint64_t(bytes / format_.BlockAlign()) << 32;
    return true;
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    if (hz == 0) hz = format_.rate;
    if (hz < kSoundMinFrequency || hz > kSoundMaxFrequency) return false;
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    frequency_ = hz;
    return true;
}

uint32_t SoundBuffer::Frequency() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    return frequency_;
}

bool SoundBuffer::SetVolume(int32_t hundredthsDb) {
    if (hundredthsDb < kSoundVolumeSilent || hundredthsDb > 0) return false;
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    volume_ = hundredthsDb;
    // The gains are worked out here once, so the mix needs no power function per sample.
    UpdateGains();
    return true;
}

int32_t SoundBuffer::Volume() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    return volume_;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (pan < kSoundPanLeft || pan > kSoundPanRight) return false;
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    pan_ = pan;
    UpdateGains();
    return true;
}

int32_t SoundBuffer::Pan() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    return pan_;
}

std::vector<uint8_t> SoundBuffer::Bytes() const {
    std::lock_guard<std::mutex> g(mixer_->mutex_);
    return data_;
}

void SoundBuffer::UpdateGains() {
    // A pan to one side lowers the other side by the pan's amount.
    gainLeft_ = GainOf(volume_ + (pan_ > 0 ? -pan_ : 0));
    // With volume -500 and pan 1000 the left gain is that of -1500 and the right that of -500. The
    // sum can fall below -10000, which GainOf takes as silence.
    gainRight_ = GainOf(volume_ + (pan_ < 0 ? pan_ : 0));
}

void SoundBuffer::MixInto(int32_t* acc, uint32_t frames, uint32_t outputRate) {
    if (!playing_ || frames_ == 0) return;
    // Source frames per output frame in 32.32: 22050 Hz into 44100 gives one half, so each source
    // frame is used twice. There is no interpolation.
    const uint64_t step = (uint64_t(frequency_) << 32) / outputRate;
    const uint64_t end = uint64_t(frames_) << 32;
    const uint8_t* d = data_.data();
    const bool stereo = format_.channels == 2, eight = format_.bits == 8;
    const int32_t gl = gainLeft_, gr = gainRight_;
    const uint32_t align = format_.BlockAlign();
    for (uint32_t i = 0; i < frames; ++i) {
        const uint8_t* p = d + size_t(position_ >> 32) * align;
        int32_t l, r;
        if (eight) {
            // Unsigned 8-bit samples centre on 128: 0 becomes -32768 and 255 becomes 32512, the
            // 16-bit scale.
            l = (int32_t(p[0]) - 128) << 8;
            r = stereo ? (int32_t(p[1]) - 128) << 8 : l;
        } else {
            // Samples are stored low byte first and put together by hand, whatever the host's byte
            // order.
            l = int16_t(uint16_t(p[0] | p[1] << 8));
            r = stereo ? int16_t(uint16_t(p[2] | p[3] << 8)) : l;
        }
        acc[2 * i] += int32_t((int64_t(l) * gl) >> 16);
        acc[2 * i + 1] += int32_t((int64_t(r) * gr) >> 16);
        position_ += step;
        if (position_ >= end) {
            if (!looping_) {
                // A one-shot buffer stops at its end and rewinds.
                playing_ = false;
                position_ = 0;
                return;
            }
            // A remainder, not one subtraction, because a step can be longer than a very short
            // buffer. It also keeps the fraction: 3.5 in a 3-frame loop becomes 0.5.
            position_ %= end;
        }
    }
}

// ---------------------------------------------------------------- mixer

void SoundMixer::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> g(mutex_);
    if (acc_.size() < size_t(frames) * 2) acc_.resize(size_t(frames) * 2);
    // The accumulator grows but never shrinks, so only the part this call uses is cleared.
    std::fill(acc_.begin(), acc_.begin() + size_t(frames) * 2, 0);
    for (SoundBuffer* b : buffers_) b->MixInto(acc_.data(), frames, outputRate_);
    // Clipping waits until all buffers are added, so loud buffers that cancel each other out are
    // not distorted.
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
        out[i] = int16_t(std::clamp(acc_[i], -32768, 32767));
}

size_t SoundMixer::BufferCount() {
    std::lock_guard<std::mutex> g(mutex_);
    return buffers_.size();
}

// ---------------------------------------------------------------- devices

std::unique_ptr<SoundBuffer> SoundDevice::CreateBuffer(const SoundFormat& format, uint32_t bytes) {
    if (!mixer_ || !FormatUsable(format, bytes)) return nullptr;
    // The buffer shares ownership of the mixer and so may outlive the device that made it.
    return std::make_unique<SoundBuffer>(mixer_, format, bytes);
}

FakeSoundDevice::FakeSoundDevice(uint32_t outputRate) { mixer_ = std::make_shared<SoundMixer>(outputRate); }

std::unique_ptr<SoundBuffer> FakeSoundDevice::CreateBuffer(const SoundFormat& format, uint32_t bytes) {
    if (failCreate) return nullptr;
    auto b = SoundDevice::CreateBuffer(format, bytes);
    if (b) ++created;
    return b;
}

std::vector<int16_t> FakeSoundDevice::Render(uint32_t frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    if (frames) mixer_->Mix(out.data(), frames);
    return out;
}

void FakeSoundDevice::AdvanceMs(uint32_t ms) {
    // At 22050 Hz one millisecond is 22.05 frames: 22 are rendered and 50 thousandths carried, so
    // the twentieth such call renders 23.
    const uint64_t total = uint64_t(ms) * mixer_->OutputRate() + msRemainder_;
    msRemainder_ = total % 1000;
    const uint32_t frames = uint32_t(total / 1000);
    // The samples are dropped; only the movement of the cursors matters here.
    if (frames) Render(frames);
}

namespace {
std::mutex g_slotMutex;
std::shared_ptr<SoundDevice>& Slot() {
    static std::shared_ptr<SoundDevice> device;
    return device;
}
}  // namespace

std::shared_ptr<SoundDevice> GetSoundDevice() {
    std::lock_guard<std::mutex> g(g_slotMutex);
    return Slot();
}

void SetSoundDevice(std::shared_ptr<SoundDevice> device) {
    std::shared_ptr<SoundDevice> old;
    {
        std::lock_guard<std::mutex> g(g_slotMutex);
        old = std::exchange(Slot(), std::move(device));
    }
    // The old device closes outside the slot's lock.
}

std::shared_ptr<SoundDevice> EnsureSoundDevice() {
    std::lock_guard<std::mutex> g(g_slotMutex);
    // The test and the install share one lock, so two callers cannot each make a device. An SDL
    // device that fails later stays in the slot.
    if (!Slot()) {
        std::unique_ptr<SoundDevice> sdl = CreateSdlSoundDevice();
        if (sdl) Slot() = std::move(sdl);
        else Slot() = std::make_shared<NullSoundDevice>();
    }
    return Slot();
}

void ShutdownSoundDevice() { SetSoundDevice(nullptr); }

}  // namespace plat
