#pragma once
// The tyre sounds of the cars' ground effects, synthesised once: rolling on a hard street, and
// rolling and sliding on loose ground (grass, gravel). The engine, horn, skid and crash are in
// GameSounds.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace hc {

class VehicleSounds {
  public:
    using Clip = std::shared_ptr<AudioClip>;

    Clip tyreRoll, looseRoll, looseSkid;

    static const VehicleSounds& Get();
};

}  // namespace hc
