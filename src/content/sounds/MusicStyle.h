#pragma once
// How one of the game's music loops goes: tempo, key, chords and which instruments play.
#include <cstdint>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"

namespace hc {

struct MusicStyle {
    std::string name;
    float bpm = 110;
    int rootNote = 57;  // MIDI: A3
    bool minor = true;
    std::vector<int> chords{0, 5, 3, 4};  // scale degree of each bar's chord
    float drums = 1;                      // 0 none, 1 full kit
    float bass = 1;
    float lead = 1;
    float arpeggio = 0;
    float pad = 1;
    Wave leadWave = Wave::Square;
    bool loop = true;  // a loop ends where it began; a jingle just ends
    std::uint32_t seed = 1;
};

}  // namespace hc
