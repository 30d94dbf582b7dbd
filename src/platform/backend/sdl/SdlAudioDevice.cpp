/*
 * Opens an SDL output device and lets SDL's audio thread pull float samples from the mixer through
 * a static callback. Open brings up the audio subsystem, records the mixer, tells it the rate the
 * device really got, and then starts playback. Close undoes this in reverse and may be called at
 * any stage, so Open also uses it to clean up.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <cstring>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace hc {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(Mixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio device: ", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = wantRate_;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    mixer_ = &mixer;
    // Just the frequency may differ from the request; SDL converts format and channel count
    // itself, so Callback can rely on both. The device opens paused.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning("No audio device: ", SDL_GetError());
        mixer_ = nullptr;
        Close();
        return false;
    }
    rate_ = have.freq;
    // The mixer must know the rate before the first pull.
    mixer.SetSampleRate(rate_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_) {
        // Closing waits for a running callback, so Render is not called after this.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

const char* SdlAudioDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL gives the length in bytes: with stereo floats, 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    if (device->mixer_) {
        device->mixer_->Render(reinterpret_cast<float*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<size_t>(length));
    }
}

}  // namespace hc
