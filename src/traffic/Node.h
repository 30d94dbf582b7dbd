#pragma once
// One point of a traffic path. Nodes link to their neighbours along the path; a link may point at a
// junction (a WaysControl), which then decides where a vehicle goes on. The junction writes the
// node's light (`trafficMode`) when it runs lights; vehicles read it when they reach the node.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Transform;

enum class TrafficMode { Go = 1, Wait = 2, Stop = 3 };

class Node : public Component {
  public:
    static constexpr const char* kNextPoint = "NextPoint";
    static constexpr const char* kPreviousPoint = "PreviousPoint";

    Ref<Transform> previousNode;
    Ref<Transform> nextNode;
    float widthDistance = 5;
    Color nodeColor{0, 1, 0, 1};
    TrafficMode trafficMode = TrafficMode::Go;
    std::string nodeState;
    std::string mode = "OneWay";
    std::string parentPath;
    bool firistNode = false;
    bool lastNode = false;
    bool trafficNode = false;

    void Awake() override;
};

}  // namespace hc
