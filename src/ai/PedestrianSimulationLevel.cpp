/*
 * Switches a pedestrian between full detail and a cheap state as the player and the camera move.
 * Update asks WantsFar for this frame's level, hands a change to SetFar, and lets FaceWalk turn a
 * person who is far. SetFar notes what it switched off itself, so coming back leaves alone what
 * was off already. Until Start has looked up the components, MayGoFar answers no.
 */
#include "ai/PedestrianSimulationLevel.h"

#include <cmath>

#include "ai/AICharacterControl.h"
#include "core/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace hc {

namespace {
// Whole again a little before the distance (more than a frame's run), far only well beyond it, so
// it does not flicker.
constexpr float kPedestrianNearLead = 1;
constexpr float kPedestrianFarMargin = 5;
// Around the person's middle: a body's height, and room for the camera's turn within a frame.
const Vector3 kPedestrianSeenExtents{4, 3, 4};
constexpr float kPedestrianSeenLift = 1;
constexpr float kPedestrianFaceError = 10;  // degrees of heading off the walk before it is turned
constexpr float kPedestrianFaceSpeed = 0.1f;

}  // namespace

void PedestrianSimulationLevel::Start() {
    GameObject& self = gameObject();
    brain_ = self.GetComponent<AICharacterControl>();
    animator_ = self.GetComponent<Animator>();
    capsule_ = self.GetComponent<CapsuleCollider>();
    body_ = self.GetComponent<Rigidbody>();
    agent_ = self.GetComponent<NavMeshAgent>();
}

// Also decides whether a far person may stay far: WantsFar asks it first, so a no makes Update
// restore full detail in the same frame.
bool PedestrianSimulationLevel::MayGoFar() const {
    const AICharacterControl* brain = brain_.Get();
    if (!brain || !brain->IsActiveAndEnabled() || !brain->isActive || !brain->player) return false;
    if (brain->isAttack || brain->isPlayerInRange) return false;
    if (brain->status && brain->status->hp <= 0) return false;
    const Rigidbody* body = body_.Get();
    // Being far makes the body kinematic, so that counts against the person only while near.
    // Without the far_ test the level would flip back on the next frame.
    return body && (far_ || !body->isKinematic) && agent_ && agent_->IsActiveAndEnabled();
}

bool PedestrianSimulationLevel::WantsFar() const {
    if (!MayGoFar()) return false;
    const Vector3 at = transform().Position();
    const float d = Vec::Distance(at, brain_->player->Position());
    // With farDistance 45, a near person goes far beyond 50 and a far one comes back at 46; at 48
    // either keeps its level.
    if (d <= farDistance + (far_ ? kPedestrianNearLead : kPedestrianFarMargin)) return false;
    if (d >= seenDistance) return true;
    const Camera* camera = Camera::main();
    if (!camera) return false;
    return camera->IsOutsideFrustum(Bounds{at + Vector3{0, kPedestrianSeenLift, 0}, kPedestrianSeenExtents});
}

void PedestrianSimulationLevel::Update() {
    const bool far = WantsFar();
    if (far != far_) SetFar(far);
    if (far_) FaceWalk();
}

void PedestrianSimulationLevel::SetFar(bool far) {
    // A repeated call must stop here: a second pass would find the parts already off and forget
    // that they need switching on again.
    if (far == far_ || (far && !MayGoFar())) return;
    far_ = far;
    Rigidbody& body = *body_;
    if (far) {
        animatorOff_ = animator_ && animator_->IsEnabled();
        if (animatorOff_) animator_->SetEnabled(false);
        capsuleOff_ = capsule_ && capsule_->IsEnabled();
        if (capsuleOff_) capsule_->SetEnabled(false);
        triggersOff_.clear();
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
            if (c->isTrigger && c->IsEnabled() && &c->gameObject() != &gameObject()) {
                c->SetEnabled(false);
                triggersOff_.emplace_back(c);
            }
        }
        // Velocity is cleared here and again on the way back, so the body resumes from rest.
        body.velocity = Vector3{0, 0, 0};
        body.isKinematic = true;
        return;
    }
    body.isKinematic = false;
    body.velocity = Vector3{0, 0, 0};
    if (capsuleOff_ && capsule_) capsule_->SetEnabled(true);
    for (const Ref<Collider>& c : triggersOff_) {
        if (c) c->SetEnabled(true);
    }
    triggersOff_.clear();
    if (animatorOff_ && animator_) animator_->SetEnabled(true);
    animatorOff_ = capsuleOff_ = false;
}

void PedestrianSimulationLevel::FaceWalk() {
    const Vector3 v = agent_ ? agent_->Velocity() : Vector3{0, 0, 0};
    if (v.x * v.x + v.z * v.z < kPedestrianFaceSpeed * kPedestrianFaceSpeed) return;
    // The angle between the walk and the facing's ground projection is the turn in yaw, with no
    // Euler angles worked out for it.
    const Vector3 f = transform().Forward();
    // The cross and dot products on the ground give an unsigned angle from 0 to 180 whatever the
    // vectors' lengths. Facing (0, 1) and walking (1, 0) in x and z gives atan2(1, 0), 90 degrees,
    // so the person is turned to yaw 90.
    const float off = std::atan2(std::abs(f.z * v.x - f.x * v.z), f.x * v.x + f.z * v.z) * Mathf::kRad2Deg;
    if (off > kPedestrianFaceError)
        transform().SetRotation(Rot::Euler(0, std::atan2(v.x, v.z) * Mathf::kRad2Deg, 0));
}

}  // namespace hc
