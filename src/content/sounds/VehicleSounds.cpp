/*
 * Synthesises the tyre loops on the first call to Get and hands the same set to every later
 * caller. Each builder fills a silent buffer through a Synth, then VehicleSoundClip brings it to
 * its peak level and wraps it as a clip.
 */
#include "content/sounds/VehicleSounds.h"

#include <string>
#include <utility>

#include "content/sounds/Synth.h"

namespace hc {

namespace {
VehicleSounds::Clip VehicleSoundClip(std::string name, std::vector<float> samples, float peak) {
    Synth::Normalize(samples, peak);
    return AudioClip::Create(std::move(name), std::move(samples), 1, Synth::kRate);
}

// Tyre hum on tarmac: low filtered noise with a faint tread whine.
VehicleSounds::Clip TyreRoll() {
    const float length = 1.0f;
    auto out = Synth::Silence(length);
    // The first argument is a fixed seed, so the noise comes out the same on each run.
    Synth s(31, true);
    s.Noise(out, 0, length, 1, Envelope{0.0f, 100, 1, 0}, 500, 40);
    s.Tone(out, 0, length, 160, 160, Wave::Triangle, 0.05f, Envelope{0.0f, 100, 1, 0}, 3, 0.05f);
    Synth::LowPassLoop(out, 900);
    return VehicleSoundClip("tyre_roll", out, 0.35f);
}

// Crunching loose ground: bursts of grit over a rumble.
VehicleSounds::Clip LooseGround(const char* name, std::uint32_t seed, float length, float grit) {
    auto out = Synth::Silence(length);
    Synth s(seed, true);
    s.Noise(out, 0, length, 1, Envelope{0.0f, 100, 1, 0}, 700, 50);
    // One grain starts per 35 ms step, 29 of them in a 1 s loop, and a random delay of up to 20 ms
    // keeps the spacing from sounding like a steady buzz.
    for (float t = 0; t < length; t += 0.035f) {
        const float at = t + 0.02f * s.Random01();
        s.Noise(out, at, 0.03f, grit * (0.5f + s.Random01()), Envelope{0.001f, 0.02f, 0, 0.005f}, 4500, 800);
    }
    return VehicleSoundClip(name, out, 0.45f);
}
}  // namespace

const VehicleSounds& VehicleSounds::Get() {
    static const VehicleSounds sounds = [] {
        VehicleSounds v;
        v.tyreRoll = TyreRoll();
        v.looseRoll = LooseGround("loose_roll", 32, 1.0f, 0.35f);
        v.looseSkid = LooseGround("loose_skid", 33, 0.8f, 0.9f);
        return v;
    }();
    return sounds;
}

}  // namespace hc
