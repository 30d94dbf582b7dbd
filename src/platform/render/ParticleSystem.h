#pragma once
// Simple particles: emitted at a rate (per second) or in bursts from a cone around the object's
// forward axis, moving at a start speed under an optional gravity, fading out over their
// lifetime. Simulated in the render world's animation step (frame step 6) with game time, so
// the state is the same with or without a window; each system has its own random generator
// seeded from its object, so particles never disturb the game's random numbers.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/render/Material.h"

namespace hc {

struct Particle {
    Vector3 position{0, 0, 0};  // world space
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
  public:
    // Emission.
    bool emissionEnabled = true;
    float emissionRate = 10;  // particles per second while playing
    float duration = 5;       // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;  // also capped by the quality level

    // Each new particle.
    float startLifetime = 2;
    float startSpeed = 3;
    float startSize = 0.5f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 m/s^2 downwards
    float coneAngle = 25;       // degrees around the forward axis; 0 shoots straight
    float shapeRadius = 0.2f;   // emitted from a disc of this radius
    // Size at the end of a particle's life, as a factor of its start size.
    float endSizeFactor = 1.5f;
    bool fadeOut = true;
    // Additive glow (fire, sparks) or alpha blended (smoke).
    bool additive = false;
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; live particles run out unless cleared.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits this many at once (playing or not).
    void Emit(int count);
    // Playing: started and not stopped; a finished non-looping cycle stays playing until its
    // last particle died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emissionEnabled && !cycleOver_; }
    // Playing or with live particles.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }
    // How a particle looks now (size over life, fading colour).
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances by dt seconds (the render world calls it each frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class RenderWorld;
    int renderSlot_ = -1;
    float Random01();
    void EmitOne();
    int Capacity() const;

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool cycleOver_ = false;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace hc
