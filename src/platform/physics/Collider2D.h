#pragma once
// Base of the 2D colliders (a separate world: they never touch 3D bodies). Only point tests are
// supported. The shape lies in the object's local x-y plane.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    // Drawing order of what the collider stands for; higher is nearer the viewer.
    int sortingOrder = 0;

    // Whether the world point (x and y; z ignored) lies inside the collider.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
};

}  // namespace hc
