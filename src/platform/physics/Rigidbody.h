#pragma once
// A rigid body component. Its object's transform is the body's pose: the physics step writes the
// simulated pose back to it, and moving the transform from game code teleports the body (a
// kinematic body follows its transform, with the velocity of the move, and pushes dynamic bodies).
// The public fields are read by the next physics step and hold the simulated values after it.
// A body asleep in the simulation is looked at less: its calls (forces, moves, WakeUp, Sleep) and
// moves of its transform still act in the next step, and a body hitting it wakes it, but edits of
// its fields (or of its colliders' size, trigger flag or layer) take effect within
// kSleepingEditSteps steps.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class PhysicsWorld;
class Rigidbody;

// Reads and writes as a bool. A change is reported to the physics world, so it need not watch the
// many kinematic bodies resting out of the simulation (a standing character's ragdoll bones).
class KinematicFlag {
  public:
    explicit KinematicFlag(Rigidbody& owner) : owner_(owner) {}
    KinematicFlag(const KinematicFlag&) = delete;
    KinematicFlag& operator=(const KinematicFlag& other) { return *this = static_cast<bool>(other); }
    KinematicFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            Changed();
        }
        return *this;
    }
    operator bool() const { return value_; }

  private:
    void Changed();

    bool value_ = false;
    Rigidbody& owner_;
};

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // m/s^2 regardless of mass, over the step
    Impulse,         // newton seconds, at once
    VelocityChange,  // m/s regardless of mass, at once
};

enum class RigidbodyInterpolation { None, Interpolate };

// Bits of `Rigidbody::constraints`. Position freezes act on world axes, rotation freezes on the
// body's own axes.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1 << 1;
    static constexpr int FreezePositionY = 1 << 2;
    static constexpr int FreezePositionZ = 1 << 3;
    static constexpr int FreezeRotationX = 1 << 4;
    static constexpr int FreezeRotationY = 1 << 5;
    static constexpr int FreezeRotationZ = 1 << 6;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;                 // linear damping per second
    float angularDrag = 0.05f;         // angular damping per second
    Vector3 velocity{0, 0, 0};         // world, m/s
    Vector3 angularVelocity{0, 0, 0};  // world, rad/s
    KinematicFlag isKinematic{*this};
    bool useGravity = true;
    // Between physics steps the transform shows the pose interpolated between the last two steps.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    int constraints = RigidbodyConstraints::None;
    // In the object's local coordinates; may be changed every step (the colliders stay in place).
    Vector3 centerOfMass{0, 0, 0};
    float maxAngularVelocity = 7.0f;  // rad/s

    static constexpr int kSleepingEditSteps = 16;

    // Forces act over the next physics step; impulses change the velocity at its start.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `explosionPosition` lowered by `upwardsModifier` (so bodies lift),
    // with `explosionForce` scaled by 1 - d / radius, d being the distance from the explosion to the
    // body's centre of mass; nothing at or beyond the radius. A radius of 0 gives the full force at
    // any distance.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Kinematic: moves there during the next step (with the matching velocity, pushing what is in the
    // way). Dynamic: the body is placed there at the start of the next step, keeping its velocity.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Pose of the body: its transform's world pose.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 WorldCenterOfMass() const;
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void WakeUp();
    void Sleep();
    bool IsSleeping() const { return sleeping_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int PhysicsSlot() const { return slot_; }

  private:
    friend class PhysicsWorld;
    friend class KinematicFlag;
    // A request for the next step: the world looks at the body even while it rests out of the
    // simulation.
    void Requested();

    int slot_ = -1;
    Vector3 force_{0, 0, 0};   // world, at the centre of mass, newtons
    Vector3 torque_{0, 0, 0};  // world, newton metres
    Vector3 linearImpulse_{0, 0, 0};
    Vector3 angularImpulse_{0, 0, 0};
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool hasForces_ = false;
    bool wakeRequest_ = false;
    bool sleepRequest_ = false;
    bool sleeping_ = false;
};

}  // namespace hc
