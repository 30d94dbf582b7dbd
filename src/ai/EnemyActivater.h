#pragma once
// A trigger volume beside a group of posted police. When the player walks in, the group is armed
// (`activeEnemy`) and hunts from its next decision pass on. Arming is one-way.
//
// A vehicle that the player drives arms the group as well once the traffic's vehicle component
// exists; until then only the player on foot is seen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class AICharacterControl;

class EnemyActivater : public Component {
  public:
    std::vector<Ref<AICharacterControl>> nearObjController;

    void OnTriggerEnter(Collider& other) override;

  private:
    void ArmAll();
};

}  // namespace hc
