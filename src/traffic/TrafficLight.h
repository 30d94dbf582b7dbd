#pragma once
// The lamp of one node: within 200 of the player it shows the node's light (red for Stop, amber for
// Wait, green for Go, one at a time); farther away all three are off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class GameObject;
class Node;
class Transform;

class TrafficLight : public Component {
  public:
    static constexpr float kLampRange = 200;

    Ref<Transform> currentNode;
    Ref<Node> nodeComponent;
    Ref<GameObject> redLight;
    Ref<GameObject> yellowLight;
    Ref<GameObject> greenLight;

    void Start() override;
    void Update() override;

  private:
    void Show(bool red, bool yellow, bool green);
};

}  // namespace hc
