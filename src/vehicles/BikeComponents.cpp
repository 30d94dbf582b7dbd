/*
 * Polls the bike's state each frame and decides what becomes of its rider. Lost hit points are
 * handled first through deadRider, then the end of play, then the seat: while `driving` holds, the
 * rider is kept on it, and once DriveVehicle clears the flag the rider is dropped. Both ways of
 * dropping clear `driver`, so a rider is discarded once.
 */
#include "vehicles/BikeComponents.h"

#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIVehicle.h"
#include "vehicles/VehicleOccupant.h"

namespace hc {

void BikeComponents::Awake() {
    aiVechicle = gameObject().GetComponent<AIVehicle>();
    status = gameObject().GetComponent<StatusInGame>();
}

void BikeComponents::Update() {
    // Hit points stay at 0 afterwards, so isRiderKill is what limits this to one run.
    if (status && status->hp <= 0 && !isRiderKill) {
        isRiderKill = true;
        deadRider();
        driving = false;
    }
    if (GlobalConstant::isGameOver && aiVechicle && aiVechicle->vehicleStatus == VehicleStatus::Player) {
        PlayerGoesLimp();
    }
    Transform* rider = driver.Get();
    if (!rider) return;
    if (driving) {
        // Written only when it moved, so the physics does not re-place the rider's hit box every frame.
        Transform* seat = sitPoint.Get();
        if (seat && !(Vec::ApproxEqual(rider->Position(), seat->Position()) &&
                      Rot::ApproxEqual(rider->Rotation(), seat->Rotation()))) {
            rider->SetPositionAndRotation(seat->Position(), seat->Rotation());
        }
        return;
    }
    // At 0 hit points the rider is left to deadRider, which plays no cry.
    if (status && status->hp <= 0) return;
    // The player has taken the bike.
    GameObject& body = rider->gameObject();
    VehicleOccupant::GoLimp(body);
    if (!aiVechicle || aiVechicle->vehicleStatus != VehicleStatus::EmptyOn)
        VehicleOccupant::Cry(body, deathSoundClips);
    VehicleOccupant::Discard(body);
    driver = nullptr;
}

void BikeComponents::deadRider() {
    // Set before the rider check, so a bike without a rider is marked empty too.
    if (aiVechicle) aiVechicle->vehicleStatus = VehicleStatus::EmptyOn;
    Transform* rider = driver.Get();
    if (!rider) return;
    VehicleOccupant::GoLimp(rider->gameObject());
    VehicleOccupant::Discard(rider->gameObject());
    driver = nullptr;
}

void BikeComponents::PlayerGoesLimp() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    // A kinematic body and a stopped Animator no longer move the player while the body hangs limp.
    if (auto* body = player->GetComponent<Rigidbody>()) body->isKinematic = true;
    if (auto* animator = player->GetComponent<Animator>()) animator->SetEnabled(false);
    VehicleOccupant::GoLimp(*player);
}

}  // namespace hc
