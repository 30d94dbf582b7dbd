/*
 * Each Update reads the material's whole wave vector, nudges x and y by separate random shares of
 * one step, and writes it back.
 */
#include "hud/WavingAnimationScript.h"

#include "hud/AmbientRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void WavingAnimationScript::Update() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    Material& material = renderer->material();
    Vector4 wave = material.GetVector(kProperty);
    const float r1 = AmbientRandom::Value();
    const float r2 = AmbientRandom::Value();
    // With w at 1 and a 0.02 s frame, the step is 0.002.
    const float step = wave.w * Time::deltaTime() * 0.1f;
    wave.x += r1 * step;
    wave.y -= r2 * step;
    material.SetVector(kProperty, wave);
}

}  // namespace hc
