#pragma once
// A plain shooter on key F: throws one projectile from the main camera.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace hc {

class ShootingController : public Component {
  public:
    TemplateRef bulletTemplate;
    Ref<Transform> bulletSpawn;
    float speed = 10;

    void Start() override;
    void Update() override;

    void Fire();
};

}  // namespace hc
