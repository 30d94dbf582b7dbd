#pragma once
// On each character or vehicle the population creator made: once it is farther than
// `clearDistance` from the player (the population manager's `player`), it is removed and its
// live count lowered. A body that died already gave its count back when it died, so removing it
// lowers nothing. `isStaticMan` keeps it for good.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class FarObjectRemover : public Component {
  public:
    static constexpr float kDefaultClearDistance = 150;

    float clearDistance = kDefaultClearDistance;
    Ref<GameObject> myRoot;
    bool isStaticMan = false;
    bool human = false;
    bool vehicle = false;

    void Update() override;
};

}  // namespace hc
