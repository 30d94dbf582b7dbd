/*
 * Rebuilds the list of characters around a centre point every frame and passes raised alarms on to
 * them. The alarms are global flags set elsewhere, such as by a vehicle hitting a pedestrian.
 */
#include "ai/NearObjectController.h"

#include <algorithm>

#include "ai/AICharacterControl.h"
#include "core/GlobalConstant.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hc {

void NearObjectController::Update() {
    nearObjects.clear();
    if (!areaCenterPoint) return;
    Physics::OverlapSphereNonAlloc(areaCenterPoint->Position(), radius, objects);
    found_.clear();
    for (Collider* collider : objects) {
        AICharacterControl* character = collider->gameObject().GetComponent<AICharacterControl>();
        // A character found through several colliders must be listed, and alarmed, just once.
        if (character && std::find(found_.begin(), found_.end(), character) == found_.end())
            found_.push_back(character);
    }
    objects.clear();
    for (AICharacterControl* character : found_) nearObjects.emplace_back(character);
    // With nobody in range the flags stay raised, so the alarm waits for a later frame.
    if (nearObjects.empty()) return;
    if (GlobalConstant::runOnFire || GlobalConstant::isHumanFireOnCar) IsFire();
    if (GlobalConstant::policeManActive) PoliceManFire();
}

void NearObjectController::IsFire() {
    AlarmEnabled();
    GlobalConstant::runOnFire = false;
}

void NearObjectController::PoliceManFire() {
    AlarmEnabled();
    // Lowered after the round, because RunOnFire() reads it to keep shooters out of a police
    // alarm.
    GlobalConstant::policeManActive = false;
}

void NearObjectController::AlarmEnabled() {
    std::vector<Ref<AICharacterControl>> left;
    for (const Ref<AICharacterControl>& character : nearObjects) {
        if (!character) continue;
        if (character->IsEnabled()) {
            character->RunOnFire();
        } else {
            left.push_back(character);
        }
    }
    nearObjects = std::move(left);
}

}  // namespace hc
