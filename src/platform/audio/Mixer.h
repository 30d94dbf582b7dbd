#pragma once
// Mixes the voices the game asked for into interleaved stereo float samples for a device.
//
// Two threads: the main thread calls Submit once a frame with the full list of voices that
// should sound; the device's thread calls Render whenever it needs samples. Render takes the
// latest list under a short lock (a swap), keeps its own cursor per voice id (a voice not in the
// list stops, a new id starts at its startTime), resamples each clip linearly to the output rate
// at the voice's pitch, ramps gains across the block so changes do not click, and clamps the sum
// to [-1, 1]. Non-looping voices that reach their end fall silent by themselves.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/MixerVoice.h"

namespace hc {

class Mixer {
  public:
    static constexpr int kChannels = 2;
    // Loudest voices by priority that are mixed; the others keep their place silently.
    static constexpr int kMaxMixedVoices = 48;

    explicit Mixer(int sampleRate = 48000);

    // Before a device starts pulling (the device tells which rate it got).
    void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }
    int SampleRate() const { return sampleRate_; }

    // Main thread.
    void Submit(std::vector<MixerVoice> voices);

    // Device thread: writes frames * 2 samples.
    void Render(float* out, int frames);
    // Voices the last Render still had sounding.
    int SoundingVoiceCount() const { return sounding_.load(std::memory_order_relaxed); }

  private:
    struct Playing {
        MixerVoice voice;
        double cursor = 0;  // in clip frames
        float lastLeft = 0, lastRight = 0;
        bool finished = false;
        bool started = false;
    };

    void TakeSubmitted();
    void MixVoice(Playing& p, float* out, int frames);

    std::mutex mutex_;
    std::vector<MixerVoice> submitted_;  // guarded by mutex_
    bool hasSubmitted_ = false;          // guarded by mutex_

    // Device thread only.
    std::vector<MixerVoice> incoming_;
    std::vector<Playing> playing_, scratch_;
    std::vector<Playing*> order_;

    int sampleRate_;
    std::atomic<int> sounding_{0};
};

}  // namespace hc
