// The SDL2 sound backend: one output device whose callback mixes every
// buffer. The device opens on a thread of its own, so that neither opening
// it nor failing to (SDL then lets its audio go, waiting on its device
// watcher) holds up the game: buffers can be made and played at once, and
// are heard once the device runs. After a failed open the device says it is
// not available, as a device that never opened.
#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/sdl_subsystems.h"
#include "platform/sound.h"

namespace plat {
namespace {

std::function<void()>& OpeningHook() {
    static std::function<void()> hook;
    return hook;
}

class SdlSoundDevice : public SoundDevice {
public:
    explicit SdlSoundDevice(uint32_t rate) : rate_(rate) {
        WatchProcessExit();
        mixer_ = std::make_shared<SoundMixer>(rate);
    }

    ~SdlSoundDevice() override {
        if (worker_) SDL_WaitThread(worker_, nullptr);
        // Closing waits for a callback in progress, so the mixer is free after.
        if (device_) SDL_CloseAudioDevice(device_);
        // At the process's end the audio goes with the process: the exit may
        // have come with the subsystem lock held (see ProcessExiting).
        if (inited_ && !ProcessExiting()) {
            std::lock_guard<std::mutex> g(SdlSubsystemLock());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    const char* Name() const override { return "sdl"; }
    bool IsAvailable() const override { return state_.load() != kFailed; }
    std::unique_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, uint32_t bytes) override {
        if (!IsAvailable()) return nullptr;
        return SoundDevice::CreateBuffer(format, bytes);
    }
    SoundDeviceState State() const override {
        switch (state_.load()) {
            case kOpening: return SoundDeviceState::kOpening;
            case kOpen: return SoundDeviceState::kOpen;
            default: return SoundDeviceState::kFailed;
        }
    }

    bool Start() {
        hook_ = OpeningHook();
        // An SDL thread: SDL frees what it keeps for the thread (its error
        // text) when the thread ends.
        worker_ = SDL_CreateThread(&SdlSoundDevice::OpenOnWorker, "vd98-sound-open", this);
        return worker_ != nullptr;
    }

private:
    enum : int { kOpening, kOpen, kFailed };

    static int OpenOnWorker(void* self) {
        static_cast<SdlSoundDevice*>(self)->Open();
        return 0;
    }

    // On the worker; nothing leaves it but the state.
    void Open() noexcept {
        int result = kFailed;
        try {
            if (hook_) hook_();
            result = OpenDevice() ? kOpen : kFailed;
        } catch (...) {
            result = kFailed;
        }
        state_.store(result);
    }

    bool OpenDevice() {
        {
            std::lock_guard<std::mutex> g(SdlSubsystemLock());
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        }
        inited_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = int(rate_);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlSoundDevice::Callback;
        want.userdata = this;
        // SDL converts to whatever the hardware takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            std::lock_guard<std::mutex> g(SdlSubsystemLock());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            inited_ = false;
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlSoundDevice*>(user);
        self->mixer_->Mix(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4u);
    }

    uint32_t rate_;
    std::function<void()> hook_;
    SDL_Thread* worker_ = nullptr;  // waited for (and so freed) by the destructor
    std::atomic<int> state_{kOpening};
    // Written by the worker, read after it has been joined.
    SDL_AudioDeviceID device_ = 0;
    bool inited_ = false;
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSdlSoundDevice(uint32_t outputRate) {
    auto d = std::make_unique<SdlSoundDevice>(outputRate);
    if (!d->Start()) return nullptr;
    return d;
}

void SetSdlSoundOpeningHook(std::function<void()> hook) { OpeningHook() = std::move(hook); }

}  // namespace plat
