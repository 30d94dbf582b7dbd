/*
 * Picks the scene's main light and keeps enabled lights registered with the render world. Main
 * asks the current render world first and searches the engine's objects only when there is none,
 * so that path must test enabled state and type itself.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace hc {

Light* Light::Main() {
    if (RenderWorld* world = RenderWorld::Current()) return world->MainLight();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (Light* light : engine->FindObjectsOfType<Light>()) {
        if (light->IsEnabled() && light->type == LightType::Directional) return light;
    }
    return nullptr;
}

Vector3 Light::Direction() const {
    return transform().Forward();
}

void Light::EngineEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Register(*this);
}

void Light::EngineDisable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Unregister(*this);
}

}  // namespace hc
