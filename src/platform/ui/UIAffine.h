#pragma once
// A 2D affine map (rotation, scale, translation) used to place UI elements on the screen.
#include <cmath>

#include "platform/math/Types.h"

namespace hc {

struct UIAffine {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    UIAffine operator*(const UIAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Identity when the map is degenerate (a zero scale), so a hit test simply misses.
    UIAffine Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, 1e30f, 1e30f};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    static UIAffine Translate(const Vector2& t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UIAffine Scale(const Vector2& s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static UIAffine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace hc
