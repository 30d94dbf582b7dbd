/*
 * Keeps one registration list per kind of drawable component and answers queries over them.
 * Components add and remove themselves through Register and Unregister as they are enabled and
 * disabled. The camera, light and particle system queries filter the lists again at the time of
 * the call, so a registered component that is inactive or being destroyed is not returned.
 * SimulateParticles steps the systems that pass this filter.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace hc {

namespace {

bool Usable(const Component* c) {
    return c->IsActiveAndEnabled() && !c->IsDestroying();
}

// Creation order of objects; components of one object in registration order.
template <class T>
T* FirstByCreation(const std::vector<T*>& list, bool (*accept)(const T*)) {
    T* best = nullptr;
    for (T* item : list) {
        if (!Usable(item) || !accept(item)) continue;
        // The strict comparison keeps the earlier list entry when two components share an object
        // and so have equal indices.
        if (!best || item->gameObject().CreationIndex() < best->gameObject().CreationIndex()) best = item;
    }
    return best;
}

}  // namespace

// Each list is given the member of its component type that holds the slot. The flag is false only
// for the mesh renderers, the one list whose order is not kept.
RenderWorld::RenderWorld()
    : cameras_(&Camera::renderSlot_, true),
      renderers_(&MeshRenderer::renderSlot_, false),
      lights_(&Light::renderSlot_, true),
      particles_(&ParticleSystem::renderSlot_, true),
      sprites_(&SpriteRenderer::renderSlot_, true) {}
RenderWorld::~RenderWorld() = default;

// Null without an engine, so components must check the result before registering.
RenderWorld* RenderWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RenderWorld>() : nullptr;
}

void RenderWorld::Register(Camera& camera) { cameras_.Add(camera); }
void RenderWorld::Unregister(Camera& camera) { cameras_.Remove(camera); }

void RenderWorld::Register(MeshRenderer& renderer) {
    // The generation moves only when Add reports a change, so a call that changes nothing does not
    // make cached batches stale.
    if (renderers_.Add(renderer)) ++rendererGeneration_;
}
void RenderWorld::Unregister(MeshRenderer& renderer) {
    // As in Register, a removal that changes nothing leaves the generation alone.
    if (renderers_.Remove(renderer)) ++rendererGeneration_;
}

void RenderWorld::Register(Light& light) { lights_.Add(light); }
void RenderWorld::Unregister(Light& light) { lights_.Remove(light); }

void RenderWorld::Register(ParticleSystem& system) { particles_.Add(system); }
void RenderWorld::Unregister(ParticleSystem& system) { particles_.Remove(system); }

void RenderWorld::Register(SpriteRenderer& sprite) { sprites_.Add(sprite); }
void RenderWorld::Unregister(SpriteRenderer& sprite) { sprites_.Remove(sprite); }

std::vector<Camera*> RenderWorld::Cameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_.Items()) {
        if (Usable(c)) out.push_back(c);
    }
    return out;
}

std::vector<ParticleSystem*> RenderWorld::ParticleSystems() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : particles_.Items()) {
        if (Usable(p)) out.push_back(p);
    }
    return out;
}

Camera* RenderWorld::MainCamera() const {
    // The lambda captures nothing, as it must to convert to the plain function pointer that
    // FirstByCreation takes. The result is null when no usable camera has the tag.
    return FirstByCreation<Camera>(cameras_.Items(),
                                   [](const Camera* c) { return c->gameObject().CompareTag("MainCamera"); });
}

Light* RenderWorld::MainLight() const {
    // Other light types are passed over even when they were created earlier; without a usable
    // directional light the result is null.
    return FirstByCreation<Light>(lights_.Items(),
                                  [](const Light* l) { return l->type == LightType::Directional; });
}

void RenderWorld::SimulateParticles(float deltaTime) {
    // A system may be switched off by another's callback; iterate a copy.
    for (ParticleSystem* system : ParticleSystems()) system->Simulate(deltaTime);
}

}  // namespace hc
