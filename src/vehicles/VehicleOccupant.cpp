/*
 * Lets a vehicle's driver or rider drop out as a ragdoll, with an optional cry and a timed
 * removal. GoLimp enables every collider from the root down, while Discard disables the one on the
 * occupant's own object, so calling GoLimp on the same object after Discard would bring the seated
 * hit box back.
 */
#include "vehicles/VehicleOccupant.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

void VehicleOccupant::GoLimp(GameObject& root) {
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>()) body->isKinematic = false;
    for (Collider* collider : root.GetComponentsInChildren<Collider>()) collider->SetEnabled(true);
}

void VehicleOccupant::Cry(GameObject& occupant, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    AudioSource* voice = occupant.GetComponent<AudioSource>();
    if (!voice) return;
    voice->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    voice->Play();
}

void VehicleOccupant::Discard(GameObject& occupant) {
    // A seated rider's own hit box stays with the seat it fitted.
    if (auto* hitBox = occupant.GetComponent<Collider>()) hitBox->SetEnabled(false);
    // Detached first, so that the body does not ride along with the vehicle until it is removed.
    occupant.transform().SetParent(nullptr);
    Engine::Current().Destroy(occupant, kRemoveAfter);
}

}  // namespace hc
