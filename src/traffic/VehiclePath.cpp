/*
 * Copies the first child's Node mode to each child that has a Node; with no children, or no Node
 * on the first, every mode stays as it was.
 */
#include "traffic/VehiclePath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "traffic/Node.h"

namespace hc {

void VehiclePath::Start() {
    Transform& root = transform();
    if (root.ChildCount() == 0) return;
    firstNode = *root.GetChild(0);
    nodeComponent = firstNode->gameObject().GetComponent<Node>();
    if (!nodeComponent) return;
    for (Transform* child : root.Children()) {
        if (Node* node = child->gameObject().GetComponent<Node>()) node->mode = nodeComponent->mode;
    }
}

}  // namespace hc
