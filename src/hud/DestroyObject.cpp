/*
 * The delay is read once, in Awake; later changes do nothing.
 */
#include "hud/DestroyObject.h"

#include "platform/core/Engine.h"

namespace hc {

void DestroyObject::Awake() {
    Engine::Current().Destroy(gameObject(), time);
}

}  // namespace hc
