/*
 * Turns the sideways slip of one wheel into points of a shared Skidmarks object. Start finds that
 * object, the wheel's collider and the root object, whose Rigidbody supplies the speed;
 * FixedUpdate does nothing without the first two.
 */
#include "traffic/WheelSkidmarks.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/Skidmarks.h"

namespace hc {

void WheelSkidmarks::Start() {
    skidCaller = transform().Root().gameObject();
    wheel_col = gameObject().GetComponent<WheelCollider>();
    skidmarks = Engine::Current().FindObjectOfType<Skidmarks>();
    if (!skidmarks) Log::Info("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::FixedUpdate() {
    if (!skidmarks || !wheel_col) return;
    WheelHit hit;
    wheel_col->GetGroundHit(hit);
    const float slip = std::abs(hit.sidewaysSlip);
    if (slip <= startSlipValue) {
        // Forgets the previous point, so the next slide does not join on to this one.
        lastSkidmark = -1;
        return;
    }
    Vector3 velocity{0, 0, 0};
    if (skidCaller) {
        if (const auto* body = skidCaller->GetComponent<Rigidbody>()) velocity = body->velocity;
    }
    // At 10 units/s and a 0.02 s delta the point lies 0.4 ahead; without a body it stays at the
    // contact.
    const Vector3 point = hit.point + 2.0f * velocity * Time::deltaTime();
    lastSkidmark = skidmarks->AddSkidMark(point, hit.normal, slip * 0.5f, lastSkidmark);
}

}  // namespace hc
