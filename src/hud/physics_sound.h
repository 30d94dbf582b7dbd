#pragma once
// Knock sound of a physics prop: a hit at 1 m/s or more, or a contact that keeps grinding at 3.5
// m/s or more, plays the clip once on the prop's own source (plays may overlap).
#include <memory>

#include "platform/core/Component.h"

namespace hc {

class AudioClip;

class physics_sound : public Component {
  public:
    static constexpr float kHitSpeed = 1.0f;
    static constexpr float kGrindSpeed = 3.5f;

    std::shared_ptr<AudioClip> impact;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

  private:
    void PlayAbove(const Collision& collision, float speed);
};

}  // namespace hc
