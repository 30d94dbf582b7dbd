#pragma once
// The head-look component: after the animation has posed the body (late per-frame step) it bends
// the spine and then the head toward a target point, sharing the turn between them, limited to
// what a neck can do and eased so the look follows the target smoothly. Disabling it (at death,
// while seated) lets the body go back to what the animation shows.
//
// The joints are found by name below the object when not set. Without an animator re-posing the
// joints every frame, the component takes back its own bend before bending again, so the turn never
// piles up.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace hc {

class HeadLookController : public Component {
  public:
    Vector3 target{0, 0, 0};    // world point to look at
    bool hasTarget = false;     // set by SetTarget; without a target the body looks ahead
    float spineWeight = 0.35f;  // share of the turn taken by the spine; the head takes the rest
    float maxYaw = 70;          // degrees either side of the body's heading
    float maxPitch = 40;        // degrees up or down
    float responsiveness = 8;   // how fast the look follows, per second
    std::string spineName = "spine";
    std::string headName = "head";
    Ref<Transform> spine;
    Ref<Transform> head;

    void SetTarget(const Vector3& point) {
        target = point;
        hasTarget = true;
    }
    // The turn applied in the last late step (degrees: yaw about up, pitch about the body's right).
    float CurrentYaw() const { return yaw_; }
    float CurrentPitch() const { return pitch_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bend {
        Quaternion base{1, 0, 0, 0};    // the joint's rotation before the bend
        Quaternion result{1, 0, 0, 0};  // what the bend left there
        bool applied = false;
    };
    void FindJoints();
    static void Restore(Transform* joint, Bend& bend);
    static void Begin(Transform* joint, Bend& bend);

    Bend spineBend_, headBend_;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace hc
