/*
 * Picks a leftward speed of 0 to 3 once, then sets it on the body again at every physics step.
 */
#include "hud/CloudScript.h"

#include "hud/AmbientRandom.h"
#include "hud/EnvironmentScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace hc {

void CloudScript::Awake() {
    velocityValue = AmbientRandom::Range(-3.0f, 0.0f);
}

void CloudScript::FixedUpdate() {
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->velocity = {velocityValue, 0};
    if (transform().LocalPosition().x > kLeftEdge) return;
    if (GameObject* env = GameObject::Find("Env")) {
        // Without "Env" or its spawner the cloud is still removed, only not replaced.
        if (auto* spawner = env->GetComponent<EnvironmentScript>()) spawner->CreateClouds();
    }
    Engine::Current().Destroy(gameObject());
}

}  // namespace hc
