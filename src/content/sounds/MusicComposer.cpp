/*
 * Turns a MusicStyle into finished mono samples at the synthesiser's music rate. Compose() walks
 * the chords one bar at a time and adds each instrument whose strength is above zero into one
 * shared buffer, then filters and scales the whole mix at the end. Pitches are kept as scale steps
 * and go through ScaleNote() and Synth::NoteHz() only when a note is played. One random stream
 * serves the bass, the drum noise and the lead, so adding or removing a draw shifts the ones that
 * follow for the same seed.
 */
#include "content/sounds/MusicComposer.h"

#include <algorithm>

namespace hc {

namespace {
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// MIDI note of scale step `step` (any integer; 7 steps an octave) above the root.
float ScaleNote(const MusicStyle& style, int step) {
    const int* scale = style.minor ? kMinor : kMajor;
    // Integer division rounds toward zero, so negative steps take their own branch to round down
    // and keep the degree within 0 to 6. Step -1 in minor gives octave -1 and degree 6, hence root
    // - 12 + 10, two semitones below the root.
    int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    int degree = step - octave * 7;
    return static_cast<float>(style.rootNote + octave * 12 + scale[degree]);
}
}  // namespace

std::vector<float> MusicComposer::Compose(const MusicStyle& style) {
    const float beat = 60.0f / style.bpm;
    const float bar = beat * 4;
    const int bars = std::max(1, static_cast<int>(style.chords.size()));
    // A loop is exactly its bars long, since tails wrap to the start; a jingle gets 1.5 s more for
    // its last notes to ring past the bar. At 110 bpm four bars last about 8.7 s.
    const float length = bar * static_cast<float>(bars) + (style.loop ? 0.0f : 1.5f);
    Synth synth(style.seed, style.loop, Synth::kMusicRate);
    std::vector<float> out = synth.Buffer(length);

    for (int b = 0; b < bars; ++b) {
        const int chord = style.chords[static_cast<size_t>(b)];
        const float t0 = bar * static_cast<float>(b);
        if (style.pad > 0) {
            for (int k = 0; k < 3; ++k) {
                // Every second scale step stacks thirds: chord 0 on minor root 57 gives notes 57,
                // 60 and 64.
                const float hz = Synth::NoteHz(ScaleNote(style, chord + 2 * k));
                synth.Tone(out, t0, bar + 0.05f, hz, hz, Wave::Triangle, 0.05f * style.pad,
                           Envelope{0.25f, 0.8f, 0.6f, 0.3f}, 4.5f, 0.003f);
            }
        }
        if (style.bass > 0) {
            const float hz = Synth::NoteHz(ScaleNote(style, chord) - 12);
            for (int e = 0; e < 8; ++e) {
                // The test order means a number is drawn on odd eighths alone, so the notes on the
                // beats always sound.
                if (e % 2 == 1 && synth.Random01() < 0.5f) continue;  // a loose eighth-note line
                const float n = e == 6 ? Synth::NoteHz(ScaleNote(style, chord + 4) - 12) : hz;
                synth.Tone(out, t0 + beat * 0.5f * static_cast<float>(e), beat * 0.45f, n, n, Wave::Triangle,
                           0.22f * style.bass, Envelope{0.004f, 0.18f, 0.3f, 0.03f});
                synth.Tone(out, t0 + beat * 0.5f * static_cast<float>(e), beat * 0.45f, n * 2, n * 2,
                           Wave::Square, 0.025f * style.bass, Envelope{0.004f, 0.08f, 0.0f, 0.03f});
            }
        }
        if (style.drums > 0) {
            for (int s = 0; s < 16; ++s) {
                const float t = t0 + beat * 0.25f * static_cast<float>(s);
                const bool kick =
                    s == 0 || s == 8 || (s == 10 && b % 2 == 1) || (s == 7 && style.drums > 0.7f);
                if (kick) {
                    synth.Tone(out, t, 0.18f, 140, 42, Wave::Sine, 0.55f * style.drums,
                               Envelope{0.002f, 0.09f, 0, 0.02f});
                }
                if (s == 4 || s == 12) {
                    synth.Noise(out, t, 0.16f, 0.22f * style.drums, Envelope{0.001f, 0.06f, 0, 0.02f}, 7000,
                                1200);
                    synth.Tone(out, t, 0.08f, 200, 160, Wave::Triangle, 0.12f * style.drums,
                               Envelope{0.001f, 0.04f, 0, 0.01f});
                }
                if (s % 2 == 0 || style.drums > 0.8f) {
                    const float accent = s % 4 == 2 ? 1.0f : 0.6f;
                    synth.Noise(out, t, 0.04f, 0.07f * accent * style.drums,
                                Envelope{0.001f, 0.015f, 0, 0.01f}, 0, 6000);
                }
            }
        }
        if (style.arpeggio > 0) {
            for (int s = 0; s < 16; ++s) {
                const int tone = (s % 4 == 3) ? 2 : s % 4;  // up and down the chord
                const float hz = Synth::NoteHz(ScaleNote(style, chord + 2 * tone) + 12);
                synth.Tone(out, t0 + beat * 0.25f * static_cast<float>(s), beat * 0.22f, hz, hz, Wave::Sine,
                           0.06f * style.arpeggio, Envelope{0.003f, 0.08f, 0.2f, 0.02f});
            }
        }
        if (style.lead > 0) {
            int step = chord + 7 + 2 * static_cast<int>(synth.Random01() * 3);
            for (int e = 0; e < 8;) {
                const int span = synth.Random01() < 0.3f ? 2 : 1;  // some quarter notes among the eighths
                if (synth.Random01() < 0.2f) {
                    e += span;  // a breath
                    continue;
                }
                const float hz = Synth::NoteHz(ScaleNote(style, step));
                synth.Tone(out, t0 + beat * 0.5f * static_cast<float>(e),
                           beat * 0.5f * static_cast<float>(span) * 0.9f, hz, hz, style.leadWave,
                           0.045f * style.lead, Envelope{0.01f, 0.25f, 0.5f, 0.05f}, 5.5f, 0.004f);
                step += static_cast<int>(synth.Random01() * 5) - 2;  // a walk of small steps
                // The bounds move with the bar's chord, so the walk stays 4 to 12 scale steps
                // above it however long it wanders.
                step = std::clamp(step, chord + 4, chord + 12);
                e += span;
            }
        }
    }
    if (style.loop) {
        Synth::LowPassLoop(out, 4500, Synth::kMusicRate);
    } else {
        Synth::LowPass(out, 4500, Synth::kMusicRate);
    }
    // Runs last because the filter changes the peak and overlapping instruments can add up to more
    // than full scale.
    Synth::Normalize(out, 0.55f);
    return out;
}

}  // namespace hc
