#pragma once
// The third-person character mover. Move(move, crouch, jump) takes a world-space move vector
// (length up to 1; longer ones are cut to 1), turns the character toward it, walks it forward,
// jumps and crouches, checks the ground and drives the animator's locomotion parameters
// ("Forward", "Turn", "Crouch", "OnGround", "Jump", "JumpLeg").
//
// Host: a rigid body, a capsule collider and an animator on the same object. The request of the
// last Move call is carried out in every physics step until it is older than kRequestLifetime, so
// callers may move the character from the physics step (the player) or from a slower sequence (the
// pedestrians, ten times a second). Where an enabled navigation agent sits on the same object the
// agent moves the character; the mover then only turns and animates it. A kinematic body (seated,
// frozen) is left entirely alone, animator included. A disabled mover ignores Move.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Animator;
class CapsuleCollider;
class Rigidbody;

class ThirdPersonCharacter : public Component {
  public:
    static constexpr float kRequestLifetime = 0.25f;  // seconds of game time

    float movingTurnSpeed = 360;      // degrees per second per radian of turn, at full forward
    float stationaryTurnSpeed = 180;  // the same standing still
    float moveSpeed = 4;              // metres per second at full forward
    float moveSpeedMultiplier = 1;    // 1.5 while sprinting
    float animSpeedMultiplier = 1;
    float jumpPower = 6;          // upward speed at take-off, m/s
    float gravityMultiplier = 2;  // gravity while airborne, as a multiple of the world's
    float airControl = 2;         // how fast the air speed follows the move, per second
    float groundCheckDistance = 0.3f;
    float runCycleLegOffset = 0.2f;  // which leg leads a jump, as a phase of the run cycle
    float crouchHeightFactor = 0.5f;

    void Move(Vector3 move, bool crouch, bool jump);

    bool IsGrounded() const { return grounded_; }
    bool IsCrouching() const { return crouching_; }
    float ForwardAmount() const { return forwardAmount_; }
    float TurnAmount() const { return turnAmount_; }
    Vector3 GroundNormal() const { return groundNormal_; }

    void Awake() override;
    void FixedUpdate() override;

  private:
    bool FindHost();
    void CheckGround(float velocityY);
    void ScaleCapsule(bool crouch);
    bool CeilingAbove() const;
    bool AgentCarries() const;
    void UpdateAnimator(float deltaTime, float velocityY, bool moving);

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    float capsuleHeight_ = 0;
    Vector3 capsuleCenter_{0, 0, 0};

    Vector3 requestMove_{0, 0, 0};
    bool requestCrouch_ = false;
    bool requestJump_ = false;
    double requestTime_ = -1e9;

    bool grounded_ = true;
    bool crouching_ = false;
    float forwardAmount_ = 0;
    float turnAmount_ = 0;
    Vector3 groundNormal_{0, 1, 0};
};

}  // namespace hc
