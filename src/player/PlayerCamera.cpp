#include "player/PlayerCamera.h"

#include "platform/core/GameObject.h"

namespace hc {

void PlayerCamera::Awake() {
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
}

}  // namespace hc
