#pragma once
// Water is deadly: a pool volume turns on the underwater look and ends play 2 s later; a solid
// water surface lets the player sink through and runs the delayed game over.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Animator;
class Material;

class SwimmingController : public Component {
  public:
    Ref<Animator> animator;
    float upRange = 18;
    float force = 10;
    bool isSwimming = false;
    std::shared_ptr<Material> noSkybox;
    Vector3 trans{0, 0, 0};

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void GameOver();
};

}  // namespace hc
