/*
 * Adds synthetic sounds sample by sample into a mono float buffer. Tone(), Noise() and Voice()
 * share one pattern: turn the length into frames, place a Cursor at the start, and for each frame
 * make a source sample, scale it by the gain and the next envelope level, and put it on top of
 * what is there. Clang() is built from Tone(). Because sounds add up, the peak is unbounded until
 * Normalize() runs, so filtering and scaling belong after the last sound. Noise() and Voice()
 * advance the random state once per frame, so call order affects the result.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace hc {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// A sine table: a few thousand notes a second of music must not each call std::sin per sample.
struct SineTable {
    static constexpr int kSize = 4096;
    // The extra entry closes the wave, so interpolation can read i + 1 in the last cell.
    float values[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    // Takes a phase from 0 to 1, where 0.25 lands on entry 1024, the crest. A phase of exactly 1
    // returns the last entry instead of reading past it; a negative one would index before the
    // table.
    float operator()(float phase) const {
        const float x = phase * kSize;
        const int i = static_cast<int>(x);
        if (i >= kSize) return values[kSize];
        const float f = x - static_cast<float>(i);
        return values[i] + (values[i + 1] - values[i]) * f;
    }
};
const SineTable kSine;

// The envelope stepped sample by sample (one multiplication instead of an exponential each).
class EnvelopeRun {
  public:
    // Decay is a time constant: after that many seconds the part above the sustain level has
    // shrunk to about 37%. The floor of 1e-4 keeps a zero decay from dividing by zero.
    EnvelopeRun(const Envelope& e, int frames, int rate)
        : e_(e),
          attackFrames_(e.attack > 0 ? std::max(1, static_cast<int>(e.attack * static_cast<float>(rate)))
                                     : 0),
          releaseFrames_(e.release > 0 ? std::max(1, static_cast<int>(e.release * static_cast<float>(rate)))
                                       : 0),
          frames_(frames),
          factor_(std::exp(-1.0f / (std::max(e.decay, 1e-4f) * static_cast<float>(rate)))) {}
    float Next() {
        float level;
        if (i_ < attackFrames_) {
            level = static_cast<float>(i_) / static_cast<float>(attackFrames_);
        } else {
            level = e_.sustain + (1 - e_.sustain) * fall_;
            fall_ *= factor_;
        }
        const int untilEnd = frames_ - i_;
        // Release scales whatever level the note has reached, so even a note shorter than its
        // attack fades out. With 0.02 s at 22050 Hz the fade spans 441 frames.
        if (untilEnd < releaseFrames_)
            level *= static_cast<float>(untilEnd) / static_cast<float>(releaseFrames_);
        ++i_;
        return level;
    }

  private:
    Envelope e_;
    int attackFrames_, releaseFrames_, frames_;
    float factor_;
    float fall_ = 1;
    int i_ = 0;
};

float Oscillator(Wave wave, float phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return kSine(phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    }
    return 0;
}

// Two-pole band pass with unit gain at its centre.
struct Resonator {
    float a1 = 0, a2 = 0, b0 = 0, y1 = 0, y2 = 0;
    Resonator(float hz, float bandwidthHz, int rate) {
        // The pole radius stays below 1 for any positive bandwidth, which keeps the output from
        // growing without end; a wider band gives a smaller radius and a faster decay.
        const float r = std::exp(-3.14159265f * bandwidthHz / static_cast<float>(rate));
        a1 = 2 * r * std::cos(kTwoPi * hz / static_cast<float>(rate));
        a2 = -r * r;
        b0 = 1 - r;
    }
    float operator()(float x) {
        const float y = b0 * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Walks the output from a start frame, wrapping round a loop or skipping what lies outside.
class Cursor {
  public:
    Cursor(std::vector<float>& out, long start, bool wrap)
        : data_(out.data()), n_(static_cast<long>(out.size())) {
        // An empty buffer turns wrapping off, avoiding a remainder by zero, and Put() then drops
        // every sample.
        if (n_ == 0) {
            wrap_ = false;
            i_ = 0;
            return;
        }
        wrap_ = wrap;
        // C++ remainders keep the sign, so n_ is added back for starts before the loop: start -3
        // in 10 frames becomes 7.
        i_ = wrap ? ((start % n_) + n_) % n_ : start;
    }
    void Put(float v) {
        if (wrap_) {
            data_[i_] += v;
            if (++i_ == n_) i_ = 0;
        } else {
            if (i_ >= 0 && i_ < n_) data_[i_] += v;
            ++i_;
        }
    }

  private:
    float* data_;
    long n_;
    long i_ = 0;
    bool wrap_ = false;
};

float OnePoleCoefficient(float hz, int rate) {
    // Lies between 0 and 1 for any positive frequency, so the filters built on it cannot
    // overshoot; 4500 Hz at 11025 gives about 0.92.
    return 1 - std::exp(-kTwoPi * hz / static_cast<float>(rate));
}
}  // namespace

std::vector<float> Synth::Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(Frames(seconds, kRate)), 0);
}

int Synth::Frames(float seconds, int rate) {
    return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(rate))));
}

std::vector<float> Synth::Buffer(float seconds) const {
    return std::vector<float>(static_cast<size_t>(Frames(seconds, rate_)), 0);
}

float Synth::NoteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float Synth::Random01() {
    // Xorshift would stay at zero forever, which is why the constructor replaces seed 0 by 1. The
    // low 24 bits are scaled so that both 0 and 1 can come out.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void Synth::Tone(std::vector<float>& out, float start, float length, float fromHz, float toHz, Wave wave,
                 float gain, const Envelope& envelope, float vibratoHz, float vibratoDepth) {
    const int frames = Frames(length, rate_);
    if (frames == 0) return;
    Cursor cursor(out, std::lround(start * static_cast<float>(rate_)), wrap_);
    EnvelopeRun level(envelope, frames, rate_);
    const float rate = static_cast<float>(rate_);
    float inc = fromHz / rate;
    // The glide is linear in hertz: a tone from 140 to 42 Hz passes 91 Hz halfway.
    const float step = (toHz - fromHz) / rate / static_cast<float>(frames);
    const float vibratoInc = vibratoHz / rate;
    float phase = 0, vibrato = 0;
    for (int i = 0; i < frames; ++i) {
        float advance = inc;
        if (vibratoDepth > 0) {
            advance *= 1 + vibratoDepth * kSine(vibrato);
            vibrato += vibratoInc;
            if (vibrato >= 1) vibrato -= 1;
        }
        phase += advance;
        if (phase >= 1) phase -= std::floor(phase);
        inc += step;
        cursor.Put(Oscillator(wave, phase) * gain * level.Next());
    }
}

void Synth::Noise(std::vector<float>& out, float start, float length, float gain, const Envelope& envelope,
                  float lowPassHz, float highPassHz) {
    const int frames = Frames(length, rate_);
    if (frames == 0) return;
    Cursor cursor(out, std::lround(start * static_cast<float>(rate_)), wrap_);
    // A low-pass coefficient of 1 copies the noise unchanged and a high-pass one of 0 leaves slow
    // at 0, so either filter drops out without a branch in the loop.
    const float lp = lowPassHz > 0 ? OnePoleCoefficient(lowPassHz, rate_) : 1.0f;
    const float hp = highPassHz > 0 ? OnePoleCoefficient(highPassHz, rate_) : 0.0f;
    EnvelopeRun level(envelope, frames, rate_);
    float low = 0, slow = 0;
    for (int i = 0; i < frames; ++i) {
        low += (Random01() * 2 - 1 - low) * lp;
        slow += (low - slow) * hp;
        cursor.Put((low - slow) * gain * level.Next());
    }
}

void Synth::Voice(std::vector<float>& out, float start, float length, float fromHz, float toHz,
                  float formant1, float formant2, float gain, const Envelope& envelope) {
    const int frames = Frames(length, rate_);
    if (frames == 0) return;
    Cursor cursor(out, std::lround(start * static_cast<float>(rate_)), wrap_);
    Resonator f1(formant1, 90, rate_), f2(formant2, 130, rate_);
    EnvelopeRun level(envelope, frames, rate_);
    const float rate = static_cast<float>(rate_);
    float inc = fromHz / rate;
    const float step = (toHz - fromHz) / rate / static_cast<float>(frames);
    float phase = 0, wobble = 0;
    for (int i = 0; i < frames; ++i) {
        // A voice never holds quite still.
        phase += inc * (1 + 0.02f * kSine(wobble));
        if (phase >= 1) phase -= std::floor(phase);
        wobble += 5.5f / rate;
        if (wobble >= 1) wobble -= 1;
        inc += step;
        // The saw supplies harmonics for the resonators to pick out, and a little noise adds
        // breath.
        const float buzz = Oscillator(Wave::Saw, phase) + 0.15f * (Random01() * 2 - 1);
        const float shaped = f1(buzz) * 1.0f + f2(buzz) * 0.6f;
        cursor.Put(shaped * 6 * gain * level.Next());
    }
}

void Synth::Clang(std::vector<float>& out, float start, float baseHz, float gain, float decay) {
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float weights[] = {1.0f, 0.6f, 0.35f, 0.2f};
    for (int k = 0; k < 4; ++k) {
        // Higher partials get shorter decays, the fourth a quarter of the first's. Four decay
        // times let the first fall to about 2% before it is cut.
        Tone(out, start, decay * 4, baseHz * ratios[k], baseHz * ratios[k], Wave::Sine, gain * weights[k],
             Envelope{0.001f, decay / static_cast<float>(k + 1), 0, 0.01f});
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    const float p = Peak(samples);
    if (p <= 1e-9f) return;
    const float s = peak / p;
    for (float& v : samples) v *= s;
}

void Synth::LowPassLoop(std::vector<float>& samples, float hz, int rate) {
    // A first pass over the loop's end settles the filter as if the loop had been playing.
    const float a = OnePoleCoefficient(hz, rate);
    float y = 0;
    const size_t warm = std::min(samples.size(), static_cast<size_t>(rate / 10));
    // Only the filter state is updated here; the samples change in the next loop. Short loops warm
    // up on their whole length.
    for (size_t i = samples.size() - warm; i < samples.size(); ++i) y += (samples[i] - y) * a;
    for (float& v : samples) {
        y += (v - y) * a;
        v = y;
    }
}

void Synth::LowPass(std::vector<float>& samples, float hz, int rate) {
    const float a = OnePoleCoefficient(hz, rate);
    float y = 0;
    for (float& v : samples) {
        y += (v - y) * a;
        v = y;
    }
}

float Synth::Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float v : samples) p = std::max(p, std::abs(v));
    return p;
}

float Synth::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace hc
