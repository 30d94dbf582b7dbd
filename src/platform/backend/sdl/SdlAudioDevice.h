#pragma once
// The SDL audio device: stereo float samples pulled from the mixer on SDL's audio thread.
#include <SDL.h>

#include "platform/audio/AudioDevice.h"

namespace hc {

class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(int sampleRate = 48000, int bufferFrames = 1024)
        : wantRate_(sampleRate), bufferFrames_(bufferFrames) {}
    ~SdlAudioDevice() override;

    bool Open(Mixer& mixer) override;
    void Close() override;
    int SampleRate() const override { return rate_; }
    const char* driverName() const;

  private:
    static void Callback(void* self, Uint8* stream, int length);

    int wantRate_;
    int bufferFrames_;
    int rate_ = 48000;
    Mixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace hc
