// Crashes and water.
#include <algorithm>

#include "core/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "player/PlayerCamera.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {
// A sunk car comes to rest this far below the surface, out of sight, instead of falling for ever.
constexpr float kSinkDepth = 4;

VehicleControl* VehicleControlOf(const Collision& collision) {
    if (!collision.transform) return nullptr;
    return collision.transform->Root().gameObject().GetComponent<VehicleControl>();
}
}  // namespace

void VehicleControl::OnCollisionEnter(const Collision& collision) {
    if (AudioSource* crash = carSounds.crash.Get(); crash && !crash->isPlaying()) {
        const float v = myRigidbody ? glm::length(myRigidbody->velocity) : 0.0f;
        crash->volume = std::clamp(v / 10, 0.1f, 1.0f);
        crash->Play();
    }
    if (collision.gameObject && collision.gameObject->CompareTag("Water") && collision.collider) {
        EnterWater(*collision.collider);
    }
    VehicleControl* other = VehicleControlOf(collision);
    if (!other || other == this) return;
    other->slip2 = std::clamp(glm::length(collision.relativeVelocity), 0.0f, 10.0f);
    if (myRigidbody) {
        // Knocked cars spin less and do not bounce: it keeps crashes from rolling them over.
        const Vector3 w = myRigidbody->angularVelocity;
        myRigidbody->angularVelocity = {-0.5f * w.x, 0.5f * w.y, -0.5f * w.z};
        myRigidbody->velocity.y *= 0.5f;
    }
}

void VehicleControl::OnCollisionStay(const Collision& collision) {
    VehicleControl* other = VehicleControlOf(collision);
    if (other && other != this) other->slip2 = 2;
}

void VehicleControl::EnterWater(Collider& water) {
    if (inWater_) return;
    inWater_ = true;
    Log::Info("Water Collided");
    waterTop_ = water.WorldBounds().Max().y;
    const bool player = AIVScript && AIVScript->vehicleStatus == VehicleStatus::Player;
    if (player) {
        // The harbour lets the player's car through, and play ends.
        water.SetEnabled(false);
        if (GameController::Instance) GameController::Instance->GameOver();
        if (Camera* camera = Camera::main()) {
            GameObject& rig = camera->gameObject();
            PlayerCamera* foot = rig.GetComponent<PlayerCamera>();
            VehicleCamera* drive = rig.GetComponent<VehicleCamera>();
            if (foot && foot->IsEnabled()) {
                foot->SetEnabled(false);
            } else if (drive && drive->IsEnabled()) {
                drive->SetEnabled(false);
            }
        }
    } else {
        // Any other car sinks on its own: the water stays solid for everyone else.
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    }
    accel = 0;
    steer = 0;
    for (WheelComponent& w : wheels) {
        if (!w.collider) continue;
        w.collider->motorTorque = 0;
        w.collider->SetEnabled(false);
    }
}

void VehicleControl::Sinking() {
    if (myRigidbody->isKinematic) return;
    if (transform().Position().y < waterTop_ - kSinkDepth) {
        myRigidbody->velocity = {0, 0, 0};
        myRigidbody->angularVelocity = {0, 0, 0};
        myRigidbody->isKinematic = true;
    }
}

}  // namespace hc
