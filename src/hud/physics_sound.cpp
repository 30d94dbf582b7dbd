/*
 * Both collision callbacks hand their own threshold to PlayAbove, which compares it with the
 * relative speed and plays the clip.
 */
#include "hud/physics_sound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"

namespace hc {

void physics_sound::OnCollisionEnter(const Collision& collision) {
    PlayAbove(collision, kHitSpeed);
}

void physics_sound::OnCollisionStay(const Collision& collision) {
    PlayAbove(collision, kGrindSpeed);
}

void physics_sound::PlayAbove(const Collision& collision, float speed) {
    // A speed equal to the threshold still plays; without a clip nothing does.
    if (Vec::Magnitude(collision.relativeVelocity) < speed || !impact) return;
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(impact);
}

}  // namespace hc
