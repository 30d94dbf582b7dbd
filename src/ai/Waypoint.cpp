/*
 * Hides the marker's mesh at Start, if it has one.
 */
#include "ai/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void Waypoint::Start() {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace hc
