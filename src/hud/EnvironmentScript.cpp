/*
 * Picks one of six templates at random for each cloud and places it at the right edge, at a height
 * of 2 to 4.
 */
#include "hud/EnvironmentScript.h"

#include "hud/AmbientRandom.h"
#include "platform/core/Engine.h"

namespace hc {

void EnvironmentScript::Awake() {
    for (int i = 0; i < kStartClouds; ++i) CreateClouds();
}

void EnvironmentScript::CreateClouds() {
    const int index = AmbientRandom::Range(0, 6);
    // A short list or an empty slot spawns nothing.
    if (index >= static_cast<int>(clouds.size()) || !clouds[static_cast<size_t>(index)]) return;
    const Vector3 at{kRightEdge, AmbientRandom::Range(2.0f, 4.0f), 0};
    Engine::Current().Instantiate(*clouds[static_cast<size_t>(index)], at, kIdentity);
}

}  // namespace hc
