/*
 * Checks at startup that a path node has both neighbours, then records whether the next one is a
 * junction.
 */
#include "traffic/Node.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "traffic/WaysControl.h"

namespace hc {

void Node::Awake() {
    if (!previousNode) {
        Log::Error("previousNode is missing on : " + parentPath + " Node " + gameObject().name.str());
        return;
    }
    if (!nextNode) {
        Log::Error("NextNode is missing on : " + parentPath + " Node " + gameObject().name.str());
        return;
    }
    // Reached only with both links set; otherwise nodeState keeps its earlier value.
    nodeState = nextNode->gameObject().GetComponent<WaysControl>() ? kNextPoint : kPreviousPoint;
}

}  // namespace hc
