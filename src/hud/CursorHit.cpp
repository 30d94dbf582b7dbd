/*
 * Finds the head-look component once on waking, then passes it this object's position in every
 * LateUpdate.
 */
#include "hud/CursorHit.h"

#include "platform/core/Engine.h"
#include "platform/packages/HeadLookController.h"

namespace hc {

void CursorHit::Awake() {
    headLook = Engine::Current().FindObjectOfType<HeadLookController>();
}

void CursorHit::LateUpdate() {
    if (HeadLookController* look = headLook.Get()) look->SetTarget(transform().Position());
}

}  // namespace hc
