/*
 * Looks up the animation on its own object and plays it, if there is one.
 */
#include "hud/AnimationPlay.h"

#include "platform/anim/LegacyAnimation.h"
#include "platform/core/GameObject.h"

namespace hc {

void AnimationPlay::Awake() {
    anim = gameObject().GetComponent<LegacyAnimation>();
    if (LegacyAnimation* a = anim.Get()) a->Play();
}

}  // namespace hc
