#pragma once
// The headless device: renders the mixer's output for the frame's time on the main thread and
// discards it, keeping a few numbers tests can read.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace hc {

class SilentAudioDevice : public AudioDevice {
  public:
    explicit SilentAudioDevice(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    bool Open(Mixer& mixer) override;
    void Close() override { mixer_ = nullptr; }
    int SampleRate() const override { return sampleRate_; }
    void Pump(float seconds) override;

    // Of the last Pump: the samples (interleaved stereo) and their largest magnitude.
    const std::vector<float>& LastBlock() const { return block_; }
    float LastPeak() const { return peak_; }
    std::uint64_t FramesRendered() const { return framesRendered_; }

  private:
    Mixer* mixer_ = nullptr;
    int sampleRate_;
    double carry_ = 0;
    std::vector<float> block_;
    float peak_ = 0;
    std::uint64_t framesRendered_ = 0;
};

}  // namespace hc
