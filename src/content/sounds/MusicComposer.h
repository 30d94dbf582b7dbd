#pragma once
// Writes a music loop from a style: pads on the chords, a bass line, drums, an arpeggio and a
// lead melody walking over the chord tones (its choices drawn from the style's seed), at the
// music rate of the synthesiser.
#include <vector>

#include "content/sounds/MusicStyle.h"

namespace hc {

class MusicComposer {
  public:
    static std::vector<float> Compose(const MusicStyle& style);
};

}  // namespace hc
