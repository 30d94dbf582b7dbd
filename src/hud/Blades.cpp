/*
 * Reads the pivot's position afresh each frame. Awake makes the object its own pivot, replacing
 * any value set before, so it spins in place.
 */
#include "hud/Blades.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace hc {

void Blades::Awake() {
    centerpoint = &gameObject();
}

void Blades::Update() {
    const GameObject* centre = centerpoint.Get();
    const Vector3 pivot = centre ? centre->transform().Position() : transform().Position();
    transform().RotateAround(pivot, Vector3{0, 1, 0}, Time::deltaTime() * kDegreesPerSecond);
}

}  // namespace hc
