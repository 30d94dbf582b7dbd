/*
 * Copies hp into the single shared enemyHealth; the last to wake wins.
 */
#include "core/StatusInGame.h"

#include "core/GlobalConstant.h"

namespace hc {

void StatusInGame::Awake() { GlobalConstant::enemyHealth = hp; }

}  // namespace hc
