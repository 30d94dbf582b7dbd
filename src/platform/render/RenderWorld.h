#pragma once
// The device-independent side of drawing as an engine service: it knows the scene's cameras,
// mesh renderers, sprites, lights and particle systems (each registers itself while active and enabled)
// and simulates the particles in the animation step (frame step 6). Renderers read from it;
// headless runs have it too, so the game sees the same state with or without a window.
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/core/RegistrationList.h"

namespace hc {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

class RenderWorld : public EngineService {
  public:
    RenderWorld();
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The world of the running engine, or null.
    static RenderWorld* Current();

    // Particles move with the animation, after the objects that emit them.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Animation, phase_order::kParticles,
                   [this](const TimeState& time) { SimulateParticles(time.deltaTime); });
    }
    void SimulateParticles(float deltaTime);

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    void Register(SpriteRenderer& sprite);
    void Unregister(SpriteRenderer& sprite);

    // Active, enabled ones, in registration order (cameras: not sorted; Camera::allCameras sorts).
    std::vector<Camera*> Cameras() const;
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_.Items(); }
    std::vector<ParticleSystem*> ParticleSystems() const;
    const std::vector<SpriteRenderer*>& Sprites() const { return sprites_.Items(); }
    // As Camera::main() and Light::Main() define them.
    Camera* MainCamera() const;
    Light* MainLight() const;
    // Bumped whenever a renderer joins or leaves (renderers cache their batches by it).
    unsigned RendererGeneration() const { return rendererGeneration_; }

  private:
    RegistrationList<Camera> cameras_;
    RegistrationList<MeshRenderer> renderers_;  // unordered: thousands come and go with the population
    RegistrationList<Light> lights_;
    RegistrationList<ParticleSystem> particles_;
    RegistrationList<SpriteRenderer> sprites_;
    unsigned rendererGeneration_ = 0;
};

}  // namespace hc
