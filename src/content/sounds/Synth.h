#pragma once
// The little synthesiser the game's sounds are made with: tones with glides and vibrato, coloured
// noise, buzzing voices through formant filters, each shaped by an envelope and added into a mono
// buffer. Sounds that loop add with wrap-around, so what spills past the end comes in at the start
// and the loop has no seam. Its noise has its own seed: the sounds come out the same every run.
#include <cstdint>
#include <vector>

namespace hc {

enum class Wave { Sine, Square, Saw, Triangle };

// Attack to full level, decay toward the sustain level, release over the note's last seconds. A
// zero attack or release leaves that end unshaped (loops).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.02f;
};

class Synth {
  public:
    static constexpr int kRate = 22050;       // effects
    static constexpr int kMusicRate = 11025;  // music: mellow anyway, and half the work

    explicit Synth(std::uint32_t seed = 1, bool wrap = false, int rate = kRate)
        : state_(seed ? seed : 1), wrap_(wrap), rate_(rate) {}

    int Rate() const { return rate_; }
    // A silent buffer of that length at this synthesiser's rate.
    std::vector<float> Buffer(float seconds) const;
    // The same at the effects' rate.
    static std::vector<float> Silence(float seconds);
    static int Frames(float seconds, int rate);

    void Tone(std::vector<float>& out, float start, float length, float fromHz, float toHz, Wave wave,
              float gain, const Envelope& envelope, float vibratoHz = 0, float vibratoDepth = 0);
    // White noise through a one-pole low pass (0: none) and high pass (0: none).
    void Noise(std::vector<float>& out, float start, float length, float gain, const Envelope& envelope,
               float lowPassHz, float highPassHz = 0);
    // A buzz gliding from `fromHz` to `toHz` through two formant resonators: cries and calls.
    void Voice(std::vector<float>& out, float start, float length, float fromHz, float toHz, float formant1,
               float formant2, float gain, const Envelope& envelope);
    // A struck metal part: a few inharmonic partials dying away.
    void Clang(std::vector<float>& out, float start, float baseHz, float gain, float decay);

    // Scales the buffer so its loudest sample is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
    static void LowPass(std::vector<float>& samples, float hz, int rate = kRate);
    // The same for a loop: the filter carries over from the loop's end into its start.
    static void LowPassLoop(std::vector<float>& samples, float hz, int rate = kRate);
    static float Peak(const std::vector<float>& samples);
    static float Rms(const std::vector<float>& samples);
    // Equal-tempered pitch of a MIDI note number.
    static float NoteHz(float midiNote);

    float Random01();

  private:
    std::uint32_t state_;
    bool wrap_;
    int rate_;
};

}  // namespace hc
