/*
 * Checks the mixer that turns submitted voice lists into interleaved stereo samples. Submit
 * replaces the whole list of wanted voices and Render advances and sums them; a voice is
 * recognised by its id, so its place in the clip survives from one list to the next. The clips are
 * sines or ramps, which makes both the value and the position of each output sample predictable.
 * The last test runs the two calls on separate threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.h"

namespace hc {
namespace {

constexpr float kTwoPi = 6.28318530718f;

std::shared_ptr<AudioClip> Sine(float hz, int rate, int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = std::sin(kTwoPi * hz * static_cast<float>(i) / rate);
    return AudioClip::Create("sine", std::move(s), 1, rate);
}

// 150 frames at 1 kHz, each sample its own time in seconds: what is heard tells where the voice is.
std::shared_ptr<AudioClip> Ramp() {
    std::vector<float> ramp(150);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000;
    return AudioClip::Create("ramp", std::move(ramp), 1, 1000);
}

// Every voice made here has id 1, so a test that needs a second voice, or a fresh one after the
// first has ended, must change the id.
MixerVoice Voice(std::shared_ptr<AudioClip> clip, float left, float right, float pitch = 1) {
    MixerVoice v;
    v.id = 1;
    v.clip = std::move(clip);
    v.gainLeft = left;
    v.gainRight = right;
    v.pitch = pitch;
    return v;
}

TEST(Mixer, RendersASineAtItsGainAndPitch) {
    struct Case {
        int clipRate;
        float pitch;
        float outputHz;
        float tolerance;  // linear resampling is exact on whole sample steps only
    };
    // Pitch 2 takes every second sample and so doubles the frequency. A 24 kHz clip on a 48 kHz
    // mixer moves half a sample per frame, so every other output value is interpolated, which
    // explains the wider tolerance.
    const Case cases[] = {{48000, 1, 440, 1e-5f}, {48000, 2, 880, 1e-5f}, {24000, 1, 440, 2e-3f}};
    for (const Case& c : cases) {
        Mixer mixer(48000);
        mixer.Submit({Voice(Sine(440, c.clipRate, c.clipRate), 0.5f, 0.25f, c.pitch)});
        std::vector<float> out(2 * 480);
        mixer.Render(out.data(), 480);
        for (int i = 0; i < 480; ++i) {
            const float expected = std::sin(kTwoPi * c.outputHz * static_cast<float>(i) / 48000);
            // Left samples are at even places and right ones at odd places. The match holds from
            // the first frames on, so a new voice starts at its full gain without a ramp.
            ASSERT_NEAR(out[2 * static_cast<size_t>(i)], 0.5f * expected, c.tolerance) << "frame " << i;
            ASSERT_NEAR(out[2 * static_cast<size_t>(i) + 1], 0.25f * expected, c.tolerance) << "frame " << i;
        }
    }
}

TEST(Mixer, KeepsItsPlaceAcrossSubmitsAndEndsByItself) {
    Mixer mixer(1000);
    auto clip = Ramp();
    mixer.Submit({Voice(clip, 1, 1)});
    std::vector<float> out(2 * 100);
    mixer.Render(out.data(), 100);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.099f);
    mixer.Submit({Voice(clip, 1, 1)});  // same voice: continues, not restarted
    mixer.Render(out.data(), 100);
    // The first block used samples 0 to 99. The remaining 50 fill frames 0 to 49, and the rest of
    // the block is silence although the voice is still in the submitted list.
    EXPECT_FLOAT_EQ(out[0], 0.100f);
    EXPECT_FLOAT_EQ(out[2 * 49], 0.149f);
    EXPECT_EQ(out[2 * 50], 0.0f);
    EXPECT_EQ(mixer.SoundingVoiceCount(), 0);

    MixerVoice looped = Voice(clip, 1, 1);
    // A new id makes this a new voice, and startTime takes effect as it starts.
    looped.id = 2;
    looped.loop = true;
    looped.startTime = 0.14;  // ten frames before the end
    mixer.Submit({looped});
    mixer.Render(out.data(), 20);
    // Frames 0 to 9 play 0.140 to 0.149, then the loop goes on at sample 0 without a gap.
    EXPECT_FLOAT_EQ(out[2 * 9], 0.149f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 11], 0.001f);
    EXPECT_EQ(mixer.SoundingVoiceCount(), 1);
    mixer.Submit({});  // gone from the list: stops
    mixer.Render(out.data(), 20);
    // Still sounding, the voice would be at sample 15 here and give 0.015.
    EXPECT_EQ(out[2 * 5], 0.0f);
}

TEST(Mixer, ASilentVoiceKeepsTimeAndGoesOnWhereItGotTo) {
    Mixer mixer(1000);
    auto clip = Ramp();
    mixer.Submit({Voice(clip, 0, 0)});
    std::vector<float> out(2 * 50);
    mixer.Render(out.data(), 50);
    EXPECT_EQ(out[2 * 49], 0.0f);
    mixer.Submit({Voice(clip, 1, 1)});
    mixer.Render(out.data(), 10);
    // Fifty silent frames and nine more put the voice at sample 59. The ramp has reached full gain
    // by the last frame of the block, so the sample is heard unscaled.
    EXPECT_FLOAT_EQ(out[2 * 9], 0.059f);  // the gain ramps up over the block
    out.resize(2 * 100);
    mixer.Render(out.data(), 100);
    // This block starts at sample 60, so the last sample, 149, falls on frame 89.
    EXPECT_FLOAT_EQ(out[2 * 89], 0.149f);
    EXPECT_EQ(out[2 * 90], 0.0f);
    EXPECT_EQ(mixer.SoundingVoiceCount(), 0);
}

TEST(Mixer, SumsVoicesAndClampsTheResult) {
    Mixer mixer(1000);
    auto loud = AudioClip::Create("loud", std::vector<float>(100, 0.7f), 1, 1000);
    MixerVoice a = Voice(loud, 1, 0.5f), b = Voice(loud, 1, 0.5f);
    // With the same id the two would count as one voice. Left adds up to 1.4 and is cut to 1,
    // while right is 0.35 + 0.35 = 0.7 and passes unchanged.
    b.id = 2;
    mixer.Submit({a, b});
    std::vector<float> out(2 * 10);
    mixer.Render(out.data(), 10);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.7f);
}

TEST(Mixer, ADeviceThreadPullsWhileTheGameSubmits) {
    Mixer mixer(48000);
    auto clip = Sine(440, 48000, 4800);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) mixer.Render(out.data(), 256);
    });
    for (int frame = 0; frame < 2000; ++frame) {
        std::vector<MixerVoice> voices;
        // The list grows from none to six voices and starts over, so voices come and go at each
        // submit. Every third frame they use short clips that the test itself keeps no pointer to,
        // so the submitted voices must keep them alive.
        for (int i = 0; i < frame % 7; ++i) {
            MixerVoice v = Voice(frame % 3 ? clip : Sine(220, 48000, 64), 0.1f, 0.1f);
            // Ids change every 50 frames: frame 125 uses 20 to 25. With at most six voices, a step
            // of ten keeps one group's ids apart from the next.
            v.id = static_cast<std::uint64_t>(frame / 50 * 10 + i);
            voices.push_back(std::move(v));
        }
        mixer.Submit(std::move(voices));
    }
    done = true;
    // The device thread uses the mixer by reference, so it has to finish before this thread
    // renders and before the mixer is destroyed.
    device.join();
    mixer.Submit({});
    std::vector<float> out(2 * 16);
    mixer.Render(out.data(), 16);
    EXPECT_EQ(mixer.SoundingVoiceCount(), 0);
}

}  // namespace
}  // namespace hc
