#pragma once
// A half line: origin and unit direction.
#include "platform/math/Types.h"

namespace hc {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hc
