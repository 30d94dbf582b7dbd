/*
 * Counts the object's time down each frame and destroys it at zero, unless its destruction is
 * already under way.
 */
#include "content/effects/AutoRemove.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hc {

void AutoRemove::Update() {
    remaining_ -= Time::deltaTime();
    if (remaining_ <= 0 && !gameObject().IsDestroying()) Engine::Current().Destroy(gameObject());
}

}  // namespace hc
