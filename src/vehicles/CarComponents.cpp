/*
 * Adjusts the car's camera distance each frame and throws the driver out once `driving` is false,
 * which DriveVehicle sets during its inCar step. DriveVehicle copies the camera settings every
 * frame while the player sits, so a change made here reaches the view.
 */
#include "vehicles/CarComponents.h"

#include "core/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "vehicles/VehicleOccupant.h"

namespace hc {

void CarComponents::Start() {
    if (GameObject* label = freeText.Get()) label->SetActive(GlobalConstant::isDrivingMode);
    // The distance that Update returns to after a power shift.
    temDistnce = cameraViewSetting.distance;
}

void CarComponents::Update() {
    float& distance = cameraViewSetting.distance;
    if (GlobalConstant::isPowerShifting) {
        // Adds 0.3 * 3 * deltaTime, about 0.9 units per second for as long as the shift lasts.
        distance = Mathf::Lerp(distance, distance + 0.3f, Time::deltaTime() * 3);
    } else if (distance != temDistnce) {
        distance = Mathf::MoveTowards(distance, temDistnce, 5 * Time::deltaTime());
    }

    Transform* body = driver.Get();
    if (!body || driving) return;
    // The player is climbing in: out through the door.
    if (Transform* handle = handleTrigger.Get())
        body->SetPositionAndRotation(handle->Position(), handle->Rotation());
    Log::Info("i am not driving");
    GameObject& occupant = body->gameObject();
    VehicleOccupant::GoLimp(occupant);
    VehicleOccupant::Cry(occupant, deathSoundClips);
    VehicleOccupant::Discard(occupant);
    // Without a driver Update returns early, so the throw-out happens once.
    driver = nullptr;
}

void CarComponents::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("pool")) return;
    // With its trigger object inactive, the handle no longer offers DriveVehicle an entry.
    if (Transform* handle = handleTrigger.Get()) handle->gameObject().SetActive(false);
}

}  // namespace hc
