/*
 * Steers a physics car from node to node of a traffic network. FitWheels has to run before Start,
 * because Start finds the wheel holders by the names FitWheels gave them. After that, each
 * FixedUpdate compares the car's position with the current lane point, lets Advance change node
 * and forward once it is close enough, and turns the resulting target into steering, motor and
 * brake values. Node and forward together are the route state.
 */
#include "bench/population/StreetDriver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vehicles/CarBuilder.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hc::bench {

namespace {
constexpr float kSuspension = 0.2f;
constexpr float kReach = 4;          // a node counts as reached this close
constexpr float kMaxSteer = 30;      // degrees
constexpr float kMotorTorque = 250;  // N m per driven wheel
constexpr float kBrakeTorque = 400;
constexpr float kLaneShare = 0.4f;  // of the half-width, right of the centre line on two-way streets
const char* const kWheels[] = {"FrontLeft", "FrontRight", "BackLeft", "BackRight"};

// The index must be valid; a negative one would wrap to a huge size_t.
const TrafficNetwork::Node& NodeAt(const TrafficNetwork& net, int index) {
    return net.nodes[static_cast<size_t>(index)];
}
}  // namespace

// Uses the line from the path's first node to its last, so all nodes of a path share one direction
// even where the path bends.
Vector3 StreetDriver::TravelDirection(const TrafficNetwork& net, int node, bool forward) {
    const auto& nodes = net.paths[static_cast<size_t>(NodeAt(net, node).path)].nodes;
    const Vector3 along = NodeAt(net, nodes.back()).position - NodeAt(net, nodes.front()).position;
    return Vec::Normalize(forward ? along : -along);
}

Vector3 StreetDriver::LanePoint(const TrafficNetwork& net, int node, bool forward) {
    const TrafficNetwork::Node& n = NodeAt(net, node);
    if (net.paths[static_cast<size_t>(n.path)].mode != "TwoWay") return n.position;
    const Vector3 d = TravelDirection(net, node, forward);
    // Turns the direction a quarter to the right: heading +z (0, 0, 1) gives +x (1, 0, 0). With a
    // half-width of 5 the offset is 2. Reversing forward flips the side.
    return n.position + Vector3{d.z, 0, -d.x} * (n.halfWidth * kLaneShare);
}

bool StreetDriver::FitWheels(Engine& engine, GameObject& car) {
    Transform* wheels = car.transform().Find("Wheels");
    if (!wheels) return false;
    for (const char* name : kWheels) {
        Transform* model = wheels->Find(name);
        if (!model) return false;
        // At rest the suspension is half compressed, so the wheel centre hangs half its travel below the top.
        GameObject& holder = engine.CreateGameObject(std::string(name) + "Wheel", wheels);
        holder.transform().SetLocalPosition(model->LocalPosition() + Vector3{0, kSuspension / 2, 0});
        auto& wheel = holder.AddComponent<WheelCollider>();
        wheel.radius = CarBuilder::kWheelRadius;
        wheel.suspensionDistance = kSuspension;
    }
    return true;
}

void StreetDriver::Start() {
    body_ = gameObject().GetComponent<Rigidbody>();
    Transform* wheels = transform().Find("Wheels");
    if (!wheels) return;
    // A holder that is not found leaves a null entry, which FixedUpdate skips.
    auto wheel = [&](const char* name) -> WheelCollider* {
        Transform* t = wheels->Find(std::string(name) + "Wheel");
        return t ? t->gameObject().GetComponent<WheelCollider>() : nullptr;
    };
    front_[0] = wheel(kWheels[0]);
    front_[1] = wheel(kWheels[1]);
    rear_[0] = wheel(kWheels[2]);
    rear_[1] = wheel(kWheels[3]);
}

void StreetDriver::FixedUpdate() {
    Rigidbody* body = body_.Get();
    if (!body || !network) return;
    const Vector3 here = transform().Position();
    const Vector3 reached = Target();
    // Height is left out, so a slope or the height of the car's origin cannot keep a node from
    // being reached.
    if (Vec::Distance(Vector3{here.x, 0, here.z}, Vector3{reached.x, 0, reached.z}) < kReach) Advance();
    // Target is asked again because Advance may just have changed node or forward.
    const Vector3 local = transform().InverseTransformPoint(Target());
    // In car space x is right and z ahead, so a target at (1, 1) gives 45 degrees, clamped to 30.
    // A target behind gives full lock.
    const float steer = std::clamp(std::atan2(local.x, local.z) * Mathf::kRad2Deg, -kMaxSteer, kMaxSteer);
    const float speed = Vec::Dot(body->velocity, transform().Forward());
    const float motor = speed < kCruiseSpeed ? kMotorTorque : 0;
    // Between 4 and 5 m/s the car neither drives nor brakes, so it does not flip between the two
    // around cruise speed.
    const float brake = speed > kCruiseSpeed + 1 ? kBrakeTorque : 0;
    for (const Ref<WheelCollider>& w : front_) {
        if (!w) continue;
        w->steerAngle = steer;
        w->brakeTorque = brake;
    }
    for (const Ref<WheelCollider>& w : rear_) {
        if (!w) continue;
        w->motorTorque = motor;
        w->brakeTorque = brake;
    }
}

const Vector3& StreetDriver::Target() {
    // The starting targetNode_ of -1 matches no valid node, so the first call works out the point.
    if (node != targetNode_ || forward != targetForward_) {
        target_ = LanePoint(*network, node, forward);
        targetNode_ = node;
        targetForward_ = forward;
    }
    return target_;
}

void StreetDriver::Advance() {
    const TrafficNetwork& net = *network;
    ++nodesReached;
    const TrafficNetwork::Node& here = NodeAt(net, node);
    const TrafficNetwork::Link link = forward ? here.next : here.previous;
    if (!link.Valid()) {
        // At a dead end the node stays the target, on a two-way street in the opposite lane, and
        // counts again when reached.
        forward = !forward;
        return;
    }
    // link.index is a node index here, but a junction index when link.junction is set.
    if (!link.junction) {
        node = link.index;
        return;
    }
    // A way's end node named "1" starts its path there: leaving along it follows the node order.
    struct Way {
        int node;
        bool forward;
    };
    std::vector<Way> allowed;
    const TrafficNetwork::Junction& junction = net.junctions[static_cast<size_t>(link.index)];
    for (int w : junction.ways) {
        if (w == node) continue;
        const bool along = NodeAt(net, w).name == "1";
        const bool twoWay = net.paths[static_cast<size_t>(NodeAt(net, w).path)].mode == "TwoWay";
        // A one-way path can thus be entered only at its node "1".
        if (along || twoWay) allowed.push_back({w, along});
    }
    if (allowed.empty()) {
        forward = !forward;
        return;
    }
    const Way pick = allowed[static_cast<size_t>(Random::Range(0, static_cast<int>(allowed.size())))];
    node = pick.node;
    forward = pick.forward;
}

}  // namespace hc::bench
