/*
 * Turns the one-shot isDead flag into zero hit points on `status`.
 */
#include "vehicles/BikeRiderDeathController.h"

#include "core/StatusInGame.h"

namespace hc {

void BikeRiderDeathController::Update() {
    if (!isDead) return;
    isDead = false;
    if (status) status->hp = 0;
}

}  // namespace hc
