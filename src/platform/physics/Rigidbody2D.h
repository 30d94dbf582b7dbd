#pragma once
// 2D body: each physics step moves its object by velocity x step in x and y (after gravity, for a
// dynamic body). No collisions are resolved in 2D.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class PhysicsWorld;

class Rigidbody2D : public Component {
  public:
    Vector2 velocity{0, 0};
    float angularVelocity = 0.0f;  // degrees per second about z
    float gravityScale = 1.0f;
    bool isKinematic = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
};

}  // namespace hc
