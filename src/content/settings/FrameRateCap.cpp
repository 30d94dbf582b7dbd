/*
 * Rewrites the engine's target every frame, so a changed cap needs no apply step.
 */
#include "content/settings/FrameRateCap.h"

#include "content/settings/PlayerSettings.h"
#include "platform/core/Engine.h"

namespace hc {

void FrameRateCap::Update() {
    const int cap = PlayerSettings::Current().frameRateCap;
    if (cap > 0) Engine::Current().targetFrameRate = cap;
}

}  // namespace hc
