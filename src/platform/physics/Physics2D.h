#pragma once
// Static facade of the 2D operations.
#include "platform/math/Types.h"

namespace hc {

class Collider2D;

class Physics2D {
  public:
    static constexpr int kAllLayers = -1;
    static inline Vector2 gravity{0.0f, -9.81f};

    // The topmost enabled 2D collider containing the world point, among the layers of the mask:
    // highest sorting order first, then the one whose object was created last. Null when none.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
};

}  // namespace hc
