/*
 * Adds to the angle, in degrees, after the frame's updates, then places the object on the circle;
 * 6 degrees per second takes 60 s a lap.
 */
#include "bench/render/demo/DemoOrbitCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace hc {

void DemoOrbitCamera::LateUpdate() {
    angle += degreesPerSecond * Time::deltaTime();
    Place();
}

void DemoOrbitCamera::Place() {
    const float a = angle * 3.14159265f / 180.0f;
    transform().SetPosition(centre + Vector3{std::cos(a) * radius, height, std::sin(a) * radius});
    transform().LookAt(centre);
}

}  // namespace hc
