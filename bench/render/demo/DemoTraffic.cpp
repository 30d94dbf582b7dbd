/*
 * Moves a car by its distance along a there-and-back lap, from which each frame derives position,
 * lane and heading.
 */
#include "bench/render/demo/DemoTraffic.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace hc {

void DemoTraffic::Update() {
    const float length = glm::length(to - from);
    if (length <= 0) return;
    travelled = std::fmod(travelled + speed * Time::deltaTime(), 2 * length);
    const bool back = travelled > length;
    // With length 100, travelled 130 is on the way back, 70 from the start.
    const float along = back ? 2 * length - travelled : travelled;
    const Vector3 dir = (to - from) / length;
    // Keep right: the way back runs a lane over.
    const Vector3 lane = Vector3{dir.z, 0, -dir.x} * (back ? -2.5f : 2.5f);
    transform().SetPosition(from + dir * along + lane);
    transform().LookAt(transform().Position() + (back ? -dir : dir));
}

}  // namespace hc
