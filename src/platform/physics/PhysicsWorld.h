#pragma once
// The 3D (and the small 2D) physics service: add it with engine.AddService<PhysicsWorld>().
// Each fixed step (after all physics-step callbacks) it pushes moved transforms and changed fields
// into the simulation, applies wheel forces, advances the simulation by exactly one step of the fixed
// time, writes poses back to transforms and then delivers contact callbacks: every trigger and
// collision enter, then every stay, then every exit. Contact rules:
// - a trigger pair needs a rigid body on at least one side (kinematic counts); triggers overlapping
//   triggers count; stays repeat every step while the overlap lasts, sleeping bodies included;
// - a solid pair reports collisions only when at least one side is a dynamic body; while both sides
//   rest (asleep or static) it keeps touching without stays, and its stays resume when one wakes;
// - the relative velocity of a collision is taken from before the step, the other body's velocity
//   field already holds its velocity after it;
// - callbacks go to the enabled, started components of the collider's object and, if different, of
//   the object owning its rigid body;
// - a pair whose collider is disabled, deactivated or destroyed is dropped without an exit; exits are
//   sent only when two enabled colliders separate.
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Types.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaySkip.h"
#include "platform/physics/RaycastHit.h"

namespace hc {

class Collider;
class Rigidbody;
class WheelCollider;
class CharacterJoint;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public EngineService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently created world still alive, or null.
    static PhysicsWorld* Current();

    // Game code of a frame sees the simulated poses (Start); each fixed step simulates, then
    // delivers its contacts; the picture shows bodies between their last two steps (Animation).
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Start, phase_order::kPhysicsSimulatedPoses,
                   [this](const TimeState&) { ShowSimulatedPoses(); });
        phases.Add(FramePhase::PhysicsSimulate, phase_order::kPhysicsWorldStep,
                   [this](const TimeState& time) { Simulate(time.fixedDeltaTime); });
        phases.Add(FramePhase::Contacts, phase_order::kPhysicsContacts,
                   [this](const TimeState&) { DeliverContacts(); });
        phases.Add(FramePhase::Animation, phase_order::kPhysicsInterpolation,
                   [this](const TimeState&) { Interpolate(); });
    }
    // One fixed step outside the frame (tools, benchmarks): Simulate, then DeliverContacts.
    void PhysicsStep(float fixedDeltaTime);
    void Simulate(float fixedDeltaTime);
    // The contact callbacks of the last simulated step (once).
    void DeliverContacts();
    void ShowSimulatedPoses();
    void Interpolate();

    // Queries (see Physics.h for their meaning). Directions must be unit length here.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit, const RaySkip* skip = nullptr);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    // Pushes moved transforms and changed fields now, without stepping.
    void SyncTransforms();

    // The topmost 2D collider containing the point (highest sorting order, then the newest object).
    Collider2D* OverlapPoint2D(Vector2 point, int layerMask);

    // Counts, for tests and tools.
    int ColliderCount() const;
    int BodyCount() const;
    int ContactPairCount() const;
    // What the simulation itself holds: bodies it steps (a kinematic body with no solid collider,
    // such as a bone of a ragdoll that is not on, is not among them) and joint constraints.
    int SimulatedBodyCount() const;
    int ConstraintCount() const;

    // Registration, called by the components themselves.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    void Add(CharacterJoint& j);
    void Remove(CharacterJoint& j);
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    // The body was asked to move, be pushed, wake or sleep in the next step.
    void Requested(Rigidbody& b);
    // Its `isKinematic` changed.
    void KinematicChanged(Rigidbody& b);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace hc
