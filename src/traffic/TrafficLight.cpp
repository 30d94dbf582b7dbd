/*
 * Shows a node's trafficMode on three lamp objects: Start finds the node if none is assigned, and
 * Update reads it each frame and lights at most one lamp.
 */
#include "traffic/TrafficLight.h"

#include "core/AIContoller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "traffic/Node.h"

namespace hc {

namespace {
// A lamp may be unset, and SetActive is called only on a change, so a steady light switches
// nothing.
void TrafficLampSet(const Ref<GameObject>& lamp, bool on) {
    if (lamp && lamp->ActiveSelf() != on) lamp->SetActive(on);
}
}  // namespace

void TrafficLight::Start() {
    if (!nodeComponent && currentNode) nodeComponent = currentNode->gameObject().GetComponent<Node>();
}

void TrafficLight::Update() {
    const AIContoller* manager = AIContoller::manager.Get();
    // A missing node, manager or player counts as out of range and turns the lamps off.
    const bool near = nodeComponent && manager && manager->player &&
                      Vec::Distance(manager->player->Position(), transform().Position()) <= kLampRange;
    if (!near) {
        Show(false, false, false);
        return;
    }
    const TrafficMode mode = nodeComponent->trafficMode;
    Show(mode == TrafficMode::Stop, mode == TrafficMode::Wait, mode == TrafficMode::Go);
}

void TrafficLight::Show(bool red, bool yellow, bool green) {
    TrafficLampSet(redLight, red);
    TrafficLampSet(yellowLight, yellow);
    TrafficLampSet(greenLight, green);
}

}  // namespace hc
