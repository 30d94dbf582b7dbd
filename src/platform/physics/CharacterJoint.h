#pragma once
// Ball joint with twist and swing limits, for ragdoll bones. Joins the rigid body on its own object to
// `connectedBody` (or to the world when none). Angles in degrees; `anchor` in the object's local space.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Rigidbody;
class PhysicsWorld;

class CharacterJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};
    Vector3 axis{1, 0, 0};       // twist axis, local
    Vector3 swingAxis{0, 1, 0};  // local
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;  // about swingAxis
    float swing2Limit = 40.0f;  // about the axis normal to both
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
};

}  // namespace hc
