/*
 * Switches the scene fog on when an object tagged Vehicle enters the trigger, and sets the global
 * game-over flag two seconds later.
 */
#include "player/Pool.h"

#include "core/GlobalConstant.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"

namespace hc {

void Pool::Awake() {
    defaultFog = RenderSettings::fog;
}

void Pool::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Vehicle")) return;
    RenderSettings::fog = true;
    Invoke(&Pool::GameOver, 2.0f);
}

void Pool::GameOver() {
    GlobalConstant::isGameOver = true;
}

}  // namespace hc
