/*
 * Keeps the player's health in the shared GlobalConstant::playerHealth: trigger entries change the
 * number, and Update reacts to it whatever lowered it. The first Update that finds it at 0 or
 * below raises isGameOver, starts the death animation and switches the controls off; isDead keeps
 * that from running twice.
 */
#include "player/HealthController.h"

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/ThirdPersonUserControl.h"

namespace hc {

void HealthController::Start() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!controler) controler = gameObject().GetComponent<ThirdPersonUserControl>();
    if (!soundManager) soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    GlobalConstant::playerHealth = 100;
    GlobalConstant::isFastRunnig = false;
}

void HealthController::Update() {
    // HP is a copy for reading; a value written to it is overwritten here on the next frame.
    HP = GlobalConstant::playerHealth;
    if (GlobalConstant::playerHealth > 0 || isDead) return;
    GlobalConstant::isGameOver = true;
    PlayerDead();
    isDead = true;
    if (auto* look = gameObject().GetComponentInChildren<HeadLookController>()) look->SetEnabled(false);
    if (auto* control = gameObject().GetComponent<ThirdPersonUserControl>()) control->SetEnabled(false);
}

void HealthController::PlayerDead() {
    if (animator) animator->SetBool("isDead", true);
    if (controler) controler->SetEnabled(false);
}

void HealthController::RecoverPlayer() {
    if (animator) animator->SetEnabled(true);
    if (auto* capsule = gameObject().GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    if (auto* mover = gameObject().GetComponent<ThirdPersonCharacter>()) mover->SetEnabled(true);
    if (auto* control = gameObject().GetComponent<ThirdPersonUserControl>()) control->SetEnabled(true);
}

void HealthController::OnTriggerEnter(Collider& other) {
    GameObject& thing = other.gameObject();
    // Fists and feet ride on the same body, so one pickup can report more than one entry.
    if (thing.IsDestroying()) return;
    // An enemy's touch costs health only while isEnemyFight is set, one point for each entry, so
    // 100 entries take a full player to 0.
    if (thing.CompareTag("EnemyfightingOrgan") && GlobalConstant::isEnemyFight) {
        if (soundManager) soundManager->PlayerHitedSound();
        Log::Info("istriggerCall");
        GlobalConstant::playerHealth -= 1;
        if (EffectPool* pool = EffectPool::Instance.Get(); pool && bloodparticle && particlePos) {
            pool->Spawn(bloodparticle, particlePos->Position(), particlePos->Rotation(), 1);
        }
    }
    if (thing.CompareTag("healthBag")) {
        // At full health the bag is left in place for later.
        if (GlobalConstant::playerHealth < 100) {
            GlobalConstant::playerHealth = 100;
            Engine::Current().Destroy(thing);
        }
    }
    if (thing.CompareTag("money") && !coins.empty()) {
        // The upper bound is left out of the draw, so the default list gives index 0 to 2; a draw
        // of 1 takes 500 coins to 750.
        const int pick = Random::Range(0, static_cast<int>(coins.size()));
        Data::Instance().SetCoins(Data::Instance().GetCoins() + coins[static_cast<size_t>(pick)]);
        Engine::Current().Destroy(thing);
    }
}

void HealthController::OnTriggerStay(Collider& other) {
    if (other.gameObject().CompareTag("GunShopingPoint")) GlobalConstant::isOnGunShopingPoint = true;
}

// Clears the flag whatever was left; while the player still stands in a shop point, the next
// OnTriggerStay raises it again.
void HealthController::OnTriggerExit(Collider& /*other*/) {
    GlobalConstant::isOnGunShopingPoint = false;
}

}  // namespace hc
