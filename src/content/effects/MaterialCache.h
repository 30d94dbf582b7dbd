#pragma once
// Shared flat-coloured materials: every renderer of one colour gets the same material, so the
// renderer draws each colour of the city in one instanced batch.
#include <memory>

#include "platform/math/Types.h"
#include "platform/render/Material.h"

namespace hc {

class MaterialCache {
  public:
    static std::shared_ptr<Material> Flat(Color color);
    // Ignores light and fog: lamps, lights, signs.
    static std::shared_ptr<Material> Glow(Color color);
    static std::shared_ptr<Material> Transparent(Color color);
};

}  // namespace hc
