#pragma once
// Shakes the camera it sits on for a moment after a shot. It jolts the camera's position after
// the camera components have placed it (late per-frame step; add it after them) and takes its jolt
// back the next frame, so it never drifts whatever else moves the camera.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class CameraShake : public Component {
  public:
    float decay = 8;            // how fast a shake dies away, per second
    float maxMagnitude = 0.5f;  // world units

    // Shakes every active camera shake by `force` (the gun's shake force).
    static void Shake(float force);
    void AddShake(float force);
    float Magnitude() const { return magnitude_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    float Noise();

    float magnitude_ = 0;
    Vector3 applied_{0, 0, 0};
    Vector3 placed_{0, 0, 0};  // the position the jolt was added to
    std::uint32_t noise_ = 0x2545F491u;
};

}  // namespace hc
