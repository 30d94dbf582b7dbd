#pragma once
// The player's own parts that are switched off while seated in a vehicle.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class Collider;
class NavMeshObstacle;
class Rigidbody;
class ThirdPersonCharacter;
class ThirdPersonUserControl;

class CharacterComponents : public Component {
  public:
    Ref<Rigidbody> myRigidbody;
    Ref<Collider> myCollider;
    Ref<NavMeshObstacle> myNavMeshObstacle;
    Ref<ThirdPersonCharacter> myThirdPersonCharacter;
    Ref<ThirdPersonUserControl> myThirdPersonUserControl;
};

}  // namespace hc
