/*
 * Simulates particles on the CPU in world space. Simulate ages, moves and removes the live ones,
 * then turns emissionRate into a whole number of EmitOne calls, the same path Emit takes for
 * bursts. Play and Stop set the flags and counters that Simulate reads on its next step. Disabling
 * the component stops it and drops its particles, so enabling it again starts from an empty
 * system.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {

constexpr float kGravity = 9.81f;
using Mathf::kPi;

}  // namespace

void ParticleSystem::Awake() {
    // Mixes the creation index into the seed so that each object gets its own sequence. The + 1
    // keeps index 0 from leaving the seed unchanged.
    rng_ ^= (gameObject().CreationIndex() + 1) * 0xBF58476D1CE4E5B9ull;
}

void ParticleSystem::EngineEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Register(*this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::EngineDisable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Unregister(*this);
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    // Calling this in the middle of a cycle changes nothing; only a stopped system or a finished
    // cycle starts again from time 0.
    if (!playing_ || cycleOver_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
        cycleOver_ = false;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    cycleOver_ = false;
    emitCarry_ = 0;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

int ParticleSystem::Capacity() const {
    return std::max(0, std::min(maxParticles, QualitySettings::Current().maxParticles));
}

float ParticleSystem::Random01() {
    // splitmix64
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued. Lowering the cap leaves the live ones to
    // run out.
    if (static_cast<int>(particles_.size()) >= Capacity()) return;
    const Transform& t = transform();
    // A direction inside the cone and a start point on the disc, in the object's frame.
    const float spin = Random01() * 2 * kPi;
    // Picks the cosine evenly between cos(coneAngle) and 1, which spreads directions evenly over
    // the cone instead of crowding its axis. An angle of 0 gives acos(1) = 0, straight ahead.
    const float tilt = std::acos(1 - Random01() * (1 - std::cos(coneAngle * kPi / 180.0f)));
    const Vector3 localDir{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
    // The square root spreads start points evenly over the disc's area; without it they would
    // bunch at the centre.
    const float r = shapeRadius * std::sqrt(Random01());
    const float a = Random01() * 2 * kPi;
    Particle p;
    p.position = t.TransformPoint(Vector3{r * std::cos(a), r * std::sin(a), 0});
    p.velocity = t.TransformDirection(localDir) * startSpeed;
    // Keeps the lifetime above zero, because SizeOf and ColorOf divide by it.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (endSizeFactor - 1) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = p.color;
    // Fade in quickly, out slowly, so bursts do not pop.
    if (fadeOut) c.a *= std::min(1.0f, t * 8.0f) * (1 - t);
    return c;
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Age and move.
    const Vector3 gravity{0, -kGravity * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Checked only after ageing, so particles left by Stop still move and die.
    if (!playing_) return;
    // Emit for the part of the step inside the cycle.
    float emitTime = dt;
    if (!cycleOver_) {
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = duration > 0 ? std::fmod(cycleTime_, duration) : 0;
            } else {
                // Only the part of the step before the end emits: at 4.9 s of 5 with dt 0.3, the
                // overshoot is 0.2 and emitTime 0.1.
                emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
                cycleTime_ = duration;
                cycleOver_ = true;
            }
        }
        if (emissionEnabled && emissionRate > 0) {
            // Carries the fraction between steps. At rate 10 and 60 steps a second each step adds
            // 0.167, which would truncate to no particles at all if it were not kept.
            emitCarry_ += emissionRate * emitTime;
            const int count = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(count);
            Emit(count);
        }
    }
    // A finished cycle stops playing once its last particle is gone.
    if (cycleOver_ && particles_.empty()) {
        playing_ = false;
        cycleOver_ = false;
    }
}

}  // namespace hc
