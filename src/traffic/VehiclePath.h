#pragma once
// The root of one traffic path; its children are the path's nodes in order. When it starts, every
// node takes the first node's `mode`, so a whole street is one-way or two-way.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Node;
class Transform;

class VehiclePath : public Component {
  public:
    Ref<Transform> firstNode;
    Ref<Node> nodeComponent;
    Color pathColor{1, 1, 0, 1};

    void Start() override;
};

}  // namespace hc
