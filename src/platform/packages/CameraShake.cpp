/*
 * Adds a fading random offset to the camera's local position. AddShake builds up magnitude_, and
 * LateUpdate spends it frame by frame. The pair placed_ and applied_ records what the last frame
 * wrote, which LateUpdate and OnDisable need to undo it.
 */
#include "platform/packages/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace hc {

void CameraShake::Shake(float force) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (CameraShake* shake : engine->FindObjectsOfType<CameraShake>()) {
        if (shake->IsEnabled()) shake->AddShake(force);
    }
}

void CameraShake::AddShake(float force) {
    // A negative force adds nothing. With the default cap, 0.4 plus 0.3 gives 0.5.
    magnitude_ = std::min(maxMagnitude, magnitude_ + std::max(force, 0.0f));
}

// A xorshift step: a zero state would stay zero for ever, so the seed must not be zero.
float CameraShake::Noise() {
    // Its own generator: a shake must not move the game's random numbers.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // Maps the low 16 bits to -1..1: 0 gives -1, and 65535 / 32767.5 - 1 gives 1.
    return static_cast<float>(noise_ & 0xFFFF) / 32767.5f - 1.0f;
}

void CameraShake::LateUpdate() {
    Transform& t = transform();
    // Take back last frame's jolt unless something placed the camera since.
    if (Vec::ApproxEqual(t.LocalPosition(), placed_ + applied_)) t.SetLocalPosition(placed_);
    applied_ = Vec::kZero;
    if (magnitude_ <= 1e-4f) {
        magnitude_ = 0;
        placed_ = t.LocalPosition();
        return;
    }
    placed_ = t.LocalPosition();
    applied_ = Vector3{Noise(), Noise(), Noise()} * magnitude_;
    t.SetLocalPosition(placed_ + applied_);
    // The exponential makes the fade independent of frame rate: at decay 8, 0.125 seconds leave
    // about 37 percent.
    magnitude_ *= std::exp(-decay * Time::deltaTime());
}

void CameraShake::OnDisable() {
    Transform& t = transform();
    if (Vec::ApproxEqual(t.LocalPosition(), placed_ + applied_)) t.SetLocalPosition(placed_);
    applied_ = Vec::kZero;
    magnitude_ = 0;
}

}  // namespace hc
