/*
 * Fires one bullet from the spawn transform in the frame the CameraShot action is pressed, and
 * does nothing without a template or a spawn.
 */
#include "player/ShootingController.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/PlayerControls.h"

namespace hc {

void ShootingController::Start() {
    if (Camera* main = Camera::main()) bulletSpawn = &main->transform();
}

void ShootingController::Update() {
    if (PlayerControls::Pressed(PlayerControls::Action::CameraShot)) Fire();
}

void ShootingController::Fire() {
    if (!bulletTemplate || !bulletSpawn) return;
    Engine& engine = Engine::Current();
    GameObject& bullet =
        engine.Instantiate(*bulletTemplate, bulletSpawn->Position(), bulletSpawn->Rotation());
    if (auto* body = bullet.GetComponent<Rigidbody>()) {
        // The speed lies along the bullet's local z axis, so it is rotated into world space to fly
        // the way the camera faced.
        body->velocity = Rot::Rotate(bullet.transform().Rotation(), Vector3{0, 0, speed});
    }
    // The timed removal keeps missed bullets from piling up.
    engine.Destroy(bullet, 2.0f);
}

}  // namespace hc
