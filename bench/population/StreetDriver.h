#pragma once
// A stand-in driver for the population benchmark: drives a car of the real templates slowly along
// the city's traffic network on physics wheels, so the benchmark has traffic before the game has
// its own.
//
// The car gets four wheel colliders (FitWheels), hung so it rests on them at the height its wheel
// models show. Each physics step the driver heads for the next node of its path, offset into its lane
// on two-way streets, steering the front wheels toward it and driving the rear wheels with a small
// motor torque up to a walking-pace cruise speed (braking above it). At a junction's end node it goes
// on along a random way that leaves the junction in an allowed direction (a one-way path only along
// its node order), never straight back unless nothing else is allowed.
#include <memory>

#include "content/city/TrafficNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {
class Engine;
class GameObject;
class Rigidbody;
class WheelCollider;
}  // namespace hc

namespace hc::bench {

class StreetDriver : public Component {
  public:
    static constexpr float kCruiseSpeed = 4;  // m/s

    // The network stays alive with the driver; `node` is where the car stands, `forward` whether it
    // drives in node order (next links) or against it.
    std::shared_ptr<const TrafficNetwork> network;
    int node = 0;
    bool forward = true;

    // Where a car heading for `node` in that direction drives, and its direction of travel there.
    static Vector3 LanePoint(const TrafficNetwork& net, int node, bool forward);
    static Vector3 TravelDirection(const TrafficNetwork& net, int node, bool forward);
    // Adds the physics wheels under the car's "Wheels" (false when the car has no wheel models).
    static bool FitWheels(Engine& engine, GameObject& car);

    void Start() override;
    void FixedUpdate() override;

    // Nodes reached so far.
    int nodesReached = 0;

  private:
    void Advance();
    // The lane point of `node` in its direction, worked out again only when the car reaches a node.
    const Vector3& Target();

    Ref<Rigidbody> body_;
    Vector3 target_{0, 0, 0};
    int targetNode_ = -1;
    bool targetForward_ = true;
    Ref<WheelCollider> front_[2], rear_[2];
};

}  // namespace hc::bench
