/*
 * Turns stored move requests into body motion once per physics step. Move only records what is
 * wanted; FixedUpdate checks its age, probes the ground, turns the character, sets the velocity,
 * resizes the capsule and feeds the animator. That order matters, since the grounded state and
 * normal from the probe steer every later stage. An enabled navigation agent takes over the
 * velocity stage alone.
 */
#include "platform/packages/ThirdPersonCharacter.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

namespace {
constexpr float kProbeLift = 0.1f;  // the ground probe starts this far above the feet

// The character's own capsule and limbs, which its probes look past: everything in its branch
// (which holds whatever rides on its body too).
struct ThirdPersonOwnColliders final : RaySkip {
    const Transform& self;

    explicit ThirdPersonOwnColliders(const Transform& t) : self(t) {}

    bool Skips(const Collider& collider) const override { return collider.transform().IsChildOf(self); }
};
}  // namespace

void ThirdPersonCharacter::Awake() {
    FindHost();
}

// Runs again every physics step, so components added late are still picked up. The capsule's size
// is recorded when it is first found and serves as the standing size from then on, so it must not
// be shrunk at that moment. The animator is optional and does not affect the result.
bool ThirdPersonCharacter::FindHost() {
    if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
    if (!animator_) animator_ = gameObject().GetComponent<Animator>();
    if (!capsule_) {
        capsule_ = gameObject().GetComponent<CapsuleCollider>();
        if (capsule_) {
            capsuleHeight_ = capsule_->height;
            capsuleCenter_ = capsule_->center;
        }
    }
    return body_ && capsule_;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    if (!IsActiveAndEnabled()) return;
    if (Vec::Magnitude(move) > 1) move = Vec::Normalize(move);
    requestMove_ = move;
    requestCrouch_ = crouch;
    requestJump_ = requestJump_ || jump;  // kept until a physics step carries it out
    requestTime_ = Time::time();
}

bool ThirdPersonCharacter::AgentCarries() const {
    for (NavMeshAgent* agent : gameObject().GetComponents<NavMeshAgent>()) {
        if (agent->IsEnabled()) return true;
    }
    return false;
}

// Starting 0.1 above the feet keeps the ray from beginning inside the floor. With the default
// distance it ends 0.3 below the feet, or just 0.01 below while rising faster than 0.5.
void ThirdPersonCharacter::CheckGround(float velocityY) {
    // While rising from a jump the probe is short, so the take-off does not count as ground.
    const float reach = kProbeLift + (velocityY > 0.5f ? 0.01f : groundCheckDistance);
    const Vector3 origin = transform().Position() + Vector3{0, kProbeLift, 0};
    RaycastHit hit;
    grounded_ = Physics::Raycast(origin, Vec::kDown, hit, reach, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore, ThirdPersonOwnColliders(transform()));
    // The up vector in the air keeps the later projection of the move onto the ground plane valid.
    groundNormal_ = grounded_ ? hit.normal : Vec::kUp;
}

bool ThirdPersonCharacter::CeilingAbove() const {
    if (!capsule_) return false;
    const float radius = capsule_->WorldRadius();
    const Vector3 origin = transform().Position() + transform().Up() * (radius * 0.5f);
    // The ray ends at standing height whatever the current crouch. With radius 0.3 and height 1.8
    // it starts at 0.15 and runs 1.65, reaching 1.8.
    const float reach = capsuleHeight_ - radius * 0.5f;
    RaycastHit hit;
    return Physics::Raycast(origin, transform().Up(), hit, reach, Physics::kDefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore, ThirdPersonOwnColliders(transform()));
}

void ThirdPersonCharacter::ScaleCapsule(bool crouch) {
    if (!capsule_) return;
    if (grounded_ && crouch) {
        if (crouching_) return;
        // Scaling height and centre alike keeps the feet in place: height 1.8 with centre 0.9
        // becomes 0.9 with 0.45, and the bottom stays at 0.
        capsule_->height = capsuleHeight_ * crouchHeightFactor;
        capsule_->center = capsuleCenter_ * crouchHeightFactor;
        crouching_ = true;
        return;
    }
    // Reached when crouch is released and also when the ground is lost, so a crouched character
    // stands up in the air if there is room.
    if (!crouching_ || CeilingAbove()) return;  // stay low under a ceiling
    capsule_->height = capsuleHeight_;
    capsule_->center = capsuleCenter_;
    crouching_ = false;
}

void ThirdPersonCharacter::FixedUpdate() {
    if (!FindHost()) return;
    Rigidbody& body = *body_;
    if (body.isKinematic) {
        // Dropped here so that a jump asked for while kinematic does not go off when the body is
        // released.
        requestJump_ = false;
        return;
    }
    const float dt = Time::deltaTime();
    const bool fresh = Time::time() - requestTime_ <= kRequestLifetime;
    const Vector3 move = fresh ? requestMove_ : Vec::kZero;
    const bool crouch = fresh && requestCrouch_;
    const bool jump = fresh && requestJump_;
    // Cleared whether or not the jump happens. One requested in the air or while crouching is
    // lost, not saved for landing.
    requestJump_ = false;

    CheckGround(body.velocity.y);

    // Turn toward the move, in the character's own frame flattened on the ground.
    Vector3 local = transform().InverseTransformDirection(move);
    local = Vec::ProjectOnPlane(local, transform().InverseTransformDirection(groundNormal_));
    // The angle is in radians. A move straight to the right gives about 1.57 with no forward part,
    // so the stationary speed of 180 turns it at about 283 degrees per second.
    turnAmount_ = Vec::SqrMagnitude(local) > 1e-8f ? std::atan2(local.x, local.z) : 0.0f;
    forwardAmount_ = local.z;
    const float turnSpeed = Mathf::Lerp(stationaryTurnSpeed, movingTurnSpeed, forwardAmount_);
    if (turnAmount_ != 0) transform().Rotate(Vector3{0, turnAmount_ * turnSpeed * dt, 0});

    const bool carried = AgentCarries();
    if (!carried) {
        const Vector3 forward = transform().Forward();
        // A move pointing behind gives a negative forward amount, which is cut to zero: the
        // character turns on the spot until the move lies ahead of it.
        const Vector3 wanted = forward * (std::max(forwardAmount_, 0.0f) * moveSpeed * moveSpeedMultiplier);
        Vector3 v = body.velocity;
        if (grounded_) {
            v.x = wanted.x;
            v.z = wanted.z;
            if (jump && !crouch) {
                v.y = jumpPower;
                // Cleared at once so the capsule and animator treat this step as airborne already.
                grounded_ = false;
            }
        } else {
            // With airControl 2 and a 0.02 s step, 4% of the gap to the wanted speed closes per
            // step.
            const float t = Mathf::Clamp01(airControl * dt);
            v.x = Mathf::LerpUnclamped(v.x, wanted.x, t);
            v.z = Mathf::LerpUnclamped(v.z, wanted.z, t);
            // Extra fall speed only adds to gravity: a body with gravity off (a swimmer) floats.
            if (body.useGravity) body.AddForce(Physics::gravity * (gravityMultiplier - 1), ForceMode::Acceleration);
        }
        body.velocity = v;
    }
    ScaleCapsule(crouch);
    UpdateAnimator(dt, body.velocity.y, Vec::SqrMagnitude(move) > 0);
}

void ThirdPersonCharacter::UpdateAnimator(float deltaTime, float velocityY, bool moving) {
    if (!animator_ || !animator_->IsEnabled()) return;
    Animator& a = *animator_;
    a.SetFloat("Forward", forwardAmount_, 0.1f, deltaTime);
    a.SetFloat("Turn", turnAmount_, 0.1f, deltaTime);
    a.SetBool("Crouch", crouching_);
    a.SetBool("OnGround", grounded_);
    if (!grounded_) {
        a.SetFloat("Jump", velocityY);
    } else {
        // A normalized time of 3.4 plus the 0.2 offset wraps to 0.6, the second half of the cycle,
        // which gives the negative leg. The value is written only on the ground, so the one from
        // before take-off holds through the jump.
        const float phase =
            Mathf::Repeat(a.GetCurrentAnimatorStateInfo(0).normalizedTime + runCycleLegOffset, 1);
        a.SetFloat("JumpLeg", (phase < 0.5f ? 1.0f : -1.0f) * forwardAmount_);
    }
    a.speed = grounded_ && moving ? animSpeedMultiplier : 1;
}

}  // namespace hc
