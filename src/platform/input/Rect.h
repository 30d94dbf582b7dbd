#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
// Which corner is the minimum depends on the space: screen and canvas space have y up (origin
// bottom-left); GUI space has y down (origin top-left).
#include "platform/math/Types.h"

namespace hc {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges at the minimum are inside, edges at the maximum are not.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace hc
