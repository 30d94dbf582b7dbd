/*
 * Arms every listed character that still exists when a collider tagged "Player" enters the
 * trigger; other colliders and empty lists do nothing.
 */
#include "ai/EnemyActivater.h"

#include "ai/AICharacterControl.h"
#include "platform/physics/Collider.h"

namespace hc {

void EnemyActivater::OnTriggerEnter(Collider& other) {
    if (nearObjController.empty()) return;
    if (other.gameObject().CompareTag("Player")) ArmAll();
}

void EnemyActivater::ArmAll() {
    for (const Ref<AICharacterControl>& character : nearObjController) {
        if (character) character->activeEnemy = true;
    }
}

}  // namespace hc
