// The SDL2 sound backend: one output device whose callback mixes every buffer.
#include <SDL2/SDL.h>

#include "platform/sound.h"

namespace plat {
namespace {

class SdlSoundDevice : public SoundDevice {
public:
    ~SdlSoundDevice() override {
        // Closing waits for a callback in progress, so the mixer is free after.
        if (device_) SDL_CloseAudioDevice(device_);
        if (inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "sdl"; }

    bool Open(uint32_t rate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        inited_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = int(rate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlSoundDevice::Callback;
        want.userdata = this;
        // SDL converts to whatever the hardware takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) return false;
        mixer_ = std::make_shared<SoundMixer>(rate);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlSoundDevice*>(user);
        self->mixer_->Mix(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4u);
    }

    SDL_AudioDeviceID device_ = 0;
    bool inited_ = false;
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSdlSoundDevice(uint32_t outputRate) {
    auto d = std::make_unique<SdlSoundDevice>();
    if (!d->Open(outputRate)) return nullptr;
    return d;
}

}  // namespace plat
