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
        if (!best || item->gameObject().CreationIndex() < best->gameObject().CreationIndex()) best = item;
    }
    return best;
}

}  // namespace

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() = default;

RenderWorld* RenderWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RenderWorld>() : nullptr;
}

template <class T>
void RenderWorld::Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void RenderWorld::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void RenderWorld::Unregister(Camera& camera) {
    Remove(cameras_, &camera);
}

void RenderWorld::Register(MeshRenderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end()) return;
    renderers_.push_back(&renderer);
    ++rendererGeneration_;
}
void RenderWorld::Unregister(MeshRenderer& renderer) {
    // Swap-remove: thousands of renderers come and go with the population.
    auto it = std::find(renderers_.begin(), renderers_.end(), &renderer);
    if (it == renderers_.end()) return;
    *it = renderers_.back();
    renderers_.pop_back();
    ++rendererGeneration_;
}

void RenderWorld::Register(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void RenderWorld::Unregister(Light& light) {
    Remove(lights_, &light);
}

void RenderWorld::Register(ParticleSystem& system) {
    if (std::find(particles_.begin(), particles_.end(), &system) == particles_.end())
        particles_.push_back(&system);
}
void RenderWorld::Unregister(ParticleSystem& system) {
    Remove(particles_, &system);
}

void RenderWorld::Register(SpriteRenderer& sprite) {
    if (std::find(sprites_.begin(), sprites_.end(), &sprite) == sprites_.end()) sprites_.push_back(&sprite);
}
void RenderWorld::Unregister(SpriteRenderer& sprite) {
    Remove(sprites_, &sprite);
}

std::vector<Camera*> RenderWorld::Cameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_) {
        if (Usable(c)) out.push_back(c);
    }
    return out;
}

std::vector<ParticleSystem*> RenderWorld::ParticleSystems() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : particles_) {
        if (Usable(p)) out.push_back(p);
    }
    return out;
}

Camera* RenderWorld::MainCamera() const {
    return FirstByCreation<Camera>(cameras_,
                                   [](const Camera* c) { return c->gameObject().CompareTag("MainCamera"); });
}

Light* RenderWorld::MainLight() const {
    return FirstByCreation<Light>(lights_, [](const Light*) { return true; });
}

void RenderWorld::AnimationStep(float deltaTime) {
    // A system may be switched off by another's callback; iterate a copy.
    for (ParticleSystem* system : ParticleSystems()) system->Simulate(deltaTime);
}

}  // namespace hc
