/*
 * Keeps a vehicle's health effects going and, for traffic, starts each frame's driving. Update
 * runs Damage first for every status, so parked and player cars burn too, and goes on to the
 * driver only while AIActive is set. Collisions and the fire countdown merely lower hp in the
 * shared StatusInGame; Damage notices on a later pass and calls Explode.
 */
#include "traffic/AIVehicle.h"

#include "ai/FarObjectRemover.h"
#include "core/AIContoller.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "traffic/Node.h"

namespace hc {

namespace {
constexpr float kSmokeBelow = 600;
constexpr float kFireBelow = 20;
constexpr float kFireSeconds = 7;

// Damage calls this every frame, so SetActive is reached only when the state really changes.
void AIVehicleSetOn(const Ref<GameObject>& part, bool on) {
    if (part && part->ActiveSelf() != on) part->SetActive(on);
}
}  // namespace

void AIVehicle::Start() {
    status = gameObject().GetComponent<StatusInGame>();
    // The manager or its player may not exist yet; Update tries again until one is found.
    if (AIContoller::manager) player = AIContoller::manager->player;
    currentFwdSpeed = forwardSpeed;
    if (vehicleStatus == VehicleStatus::AI) {
        AIActive = true;
        if (currentNode) {
            const Node* node = currentNode->gameObject().GetComponent<Node>();
            if (node && node->mode == "OnWay") oneWay = true;
        }
    } else {
        // The field defaults to true, so parked and player cars must be switched off here.
        AIActive = false;
    }
}

void AIVehicle::Update() {
    if (!player && AIContoller::manager) player = AIContoller::manager->player;
    Damage();
    if (isExplosion && !gameObject().ActiveInHierarchy()) return;
    if (!AIActive) return;
    Drive();
    UpdateSimulationLevel();
    // Comes last because the level update may just have changed far_, and Drive has already set
    // this frame's throttle and steering.
    if (far_) FarMove(Time::deltaTime());
}

void AIVehicle::FireTimeOut() {
    // Applies whatever hp has become since the fire began; the next Damage pass handles the
    // explosion.
    if (status) status->hp = 0;
}

void AIVehicle::OnCollisionEnter(const Collision& collision) {
    // Only the player's car loses health here; traffic hitting things is unaffected.
    if (vehicleStatus != VehicleStatus::Player || !collision.gameObject || !status) return;
    const GameObject& other = *collision.gameObject;
    if (other.CompareTag("building") || other.CompareTag("Vehicle")) {
        Log::Info(other.tag.str());
        status->hp -= 10;
    }
}

void AIVehicle::Damage() {
    if (!status) return;
    const float hp = status->hp;
    // Bikes leave here, so they never smoke, burn or explode through this method.
    if (isBike) {
        if (hp <= 0) AIVehicleSetOn(fire, false);
        return;
    }
    // A drop from 700 straight to 15 skips smoke and goes to fire, while a car already smoking at
    // 500 keeps its smoke at 15. At exactly 20 neither effect starts.
    if (hp <= kSmokeBelow && !isSmoke) {
        if (hp > kFireBelow) {
            isSmoke = true;
            AIVehicleSetOn(Smoke, true);
        } else {
            AIVehicleSetOn(Smoke, false);
        }
    }
    if (hp < kFireBelow) {
        AIVehicleSetOn(fire, true);
        // One count-down per fire: later ones would only repeat its hp = 0.
        if (!fireTimeOutPending_) {
            fireTimeOutPending_ = true;
            Invoke(&AIVehicle::FireTimeOut, kFireSeconds);
        }
    }
    // The flag is set before the call, so Explode runs at most once per vehicle, and not at all
    // after game over.
    if (hp <= 0 && !GlobalConstant::isGameOver && !isExplosion) {
        isExplosion = true;
        Explode();
    }
}

void AIVehicle::Explode() {
    Engine& engine = Engine::Current();
    const Vector3 at = transform().Position();
    const bool driven = vehicleStatus == VehicleStatus::AI || vehicleStatus == VehicleStatus::EmptyOn;
    if (vehicleStatus != VehicleStatus::Player && !driven) return;  // a parked car just goes dark
    if (explosion) engine.Instantiate(*explosion, at, Quaternion{1, 0, 0, 0});
    if (explosionCarObj) {
        explosionCarObj->SetActive(true);
        // Detached first, since a child would be destroyed along with the car.
        explosionCarObj->transform().SetParent(nullptr);
        // The wreck outlives the car; it goes once the player is far from it.
        explosionCarObj->AddComponent<FarObjectRemover>().myRoot = explosionCarObj;
    }
    // The player's car is hidden rather than destroyed, and returns before the population count is
    // touched.
    if (vehicleStatus == VehicleStatus::Player) {
        AIVehicleSetOn(carBody, false);
        if (GameObject* playerObject = GameObject::FindWithTag("Player")) playerObject->SetActive(false);
        GlobalConstant::isGameOver = true;
        return;
    }
    // The population made this car: give its place back, once.
    if (auto* remover = gameObject().GetComponent<FarObjectRemover>(); remover && remover->vehicle) {
        remover->vehicle = false;
        if (AIContoller::manager) AIContoller::manager->currentVehicles -= 1;
    }
    engine.Destroy(gameObject());
}

void AIVehicle::OnTriggerStay(Collider& other) {
    // Lasts only until the next Drive, which works the brake out afresh.
    if (other.gameObject().CompareTag("Player")) AIBrake = false;
}

}  // namespace hc
