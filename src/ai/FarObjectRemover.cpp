#include "ai/FarObjectRemover.h"

#include "ai/AICharacterControl.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace hc {

void FarObjectRemover::Update() {
    AIContoller* manager = AIContoller::manager.Get();
    if (isStaticMan || !manager || !manager->player) return;
    if (Vec::Distance(transform().Position(), manager->player->Position()) <= clearDistance) return;
    GameObject& root = myRoot ? *myRoot : gameObject();
    // A dead pedestrian has lost its brain, and its death lowered the count already.
    if (human && gameObject().GetComponent<AICharacterControl>()) manager->currentHumans -= 1;
    if (vehicle) manager->currentVehicles -= 1;
    SetEnabled(false);
    Engine::Current().Destroy(root);
}

}  // namespace hc
