/*
 * Handles water in two ways, as a trigger volume and as a solid surface. Entering a trigger tagged
 * pool changes animation, gravity, fog and skybox at once and sets the game-over flag two seconds
 * later. Hitting a collider tagged Water calls the game controller straight away and stops the
 * active camera script. Update moves the object only while the isSwimming field is set.
 */
#include "player/SwimmingController.h"

#include "core/GameController.h"
#include "core/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerCamera.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

void SwimmingController::Update() {
    if (!isSwimming) return;
    const float v = Input::GetAxis("Vertical");
    transform().Translate(Vector3{0, 0, v * 0.5f});
    trans = transform().Position();
    trans.y = upRange;
    // The target copies the current x and z, so only the height eases toward upRange. With force
    // 10 and a frame of 0.02 s the factor is 0.2: from height 13 toward 18 the first frame reaches
    // 14.
    transform().SetPosition(Vec::Lerp(transform().Position(), trans, Time::deltaTime() * force));
}

void SwimmingController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("pool")) return;
    if (animator) animator->SetBool("isSwimming", true);
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->useGravity = false;
    RenderSettings::fog = true;
    RenderSettings::skybox = noSkybox;
    Invoke(&SwimmingController::GameOver, 2.0f);
}

void SwimmingController::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Water")) return;
    Log::Info("Water Collided");
    // With the collider off, this surface also stops reporting further collisions.
    if (collision.collider) collision.collider->SetEnabled(false);
    if (GameController* controller = GameController::Instance.Get()) controller->GameOver();
    Camera* main = Camera::main();
    // Game over has been requested by now, so without a main camera only the camera stop is
    // skipped.
    if (!main) return;
    auto* playerCamera = main->gameObject().GetComponent<PlayerCamera>();
    auto* vehicleCamera = main->gameObject().GetComponent<VehicleCamera>();
    // At most one script is stopped; the vehicle camera is tried only when the player camera is
    // missing or already disabled.
    if (playerCamera && playerCamera->IsEnabled()) {
        playerCamera->SetEnabled(false);
    } else if (vehicleCamera && vehicleCamera->IsEnabled()) {
        vehicleCamera->SetEnabled(false);
    }
}

void SwimmingController::GameOver() {
    GlobalConstant::isGameOver = true;
}

}  // namespace hc
