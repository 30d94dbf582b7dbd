// The traffic driver: sensor fan, back-off manoeuvre, throttle and steering, route and junctions.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/VehicleSensingTarget.h"
#include "traffic/WaysControl.h"

namespace hc {

namespace {
enum class AIVehicleRayRole { Left, Centre, Right, Back };

struct AIVehicleRay {
    float a, b;  // sideways and forward parts of the direction, in units of the ray scales
    AIVehicleRayRole role;
};

// Starting at x = -1, 0, +1, -1, 0, +1 across the sensor point.
constexpr AIVehicleRay kAIVehicleFan[6] = {
    {-1, 7, AIVehicleRayRole::Left}, {0, 10, AIVehicleRayRole::Centre}, {1, 7, AIVehicleRayRole::Right},
    {-3, 6, AIVehicleRayRole::Left}, {0, -1, AIVehicleRayRole::Back},   {3, 6, AIVehicleRayRole::Right},
};

constexpr float kAIVehicleSlowAbove = 10;  // vehicleSpeed above which a side hit eases off
constexpr float kAIVehicleTouching = 0.5f;
constexpr float kAIVehiclePlayerBrake = 5;
constexpr float kAIVehicleReverseSeconds = 3;
constexpr float kAIVehicleClearSeconds = 1;
constexpr float kAIVehicleMaxAngle = 65;
constexpr int kAIVehicleWayTries = 32;
// Speed care, in vehicleSpeed units (2.7 x units/s): a cruising limit, a limit through junctions,
// and the braking the cars manage (units/s^2) when a red light is ahead.
constexpr float kAIVehicleCruise = 32;
constexpr float kAIVehicleTurning = 18;
constexpr float kAIVehicleSharpTurn = 25;  // degrees of heading to the next node
constexpr float kAIVehicleReverseLimit = 15;
// How often the fan looks, by distance from the player: every frame where the player meets the
// cars, every 2nd frame to 120, every 4th beyond, every 8th at the far level (out of sight).
constexpr float kAIVehicleFullSensing = 50;
constexpr float kAIVehicleNearSensing = 120;
// Kept to the car ahead when stopping behind it: beyond the centre ray's back-off distance.
constexpr float kAIVehicleGap = 6;
constexpr float kAIVehicleBraking = 4;
constexpr float kAIVehicleSpeedUnits = 2.7f;
constexpr float kAIVehicleGroundNormal = 0.7f;
constexpr float kAIVehicleTurnCross = 0.5f;  // sine of the angle between two streets that is a turn
constexpr float kAIVehicleTurnLead = 9;      // before the corner the turn begins
// A left turn sweeps across the junction's middle, so it may begin earlier; begun at the right
// turn's point, the car's turning circle carries it over the new street's far kerb.
constexpr float kAIVehicleLeftTurnLead = 14;
constexpr float kAIVehicleCrossing = 0.7f;       // |cos| of the angle between two cars' headings
constexpr float kAIVehicleQueueHeading = 0.95f;  // |quaternion dot|: headings within about 37 degrees
constexpr float kAIVehicleSideBySide = 2;        // centres closer sideways: in each other's path

// A node's light is for the cars whose run through the nodes is the other of the two states.
bool AIVehicleFacesLight(const std::string& nodeState, const std::string& run) {
    return (nodeState == Node::kNextPoint && run == Node::kPreviousPoint) ||
           (nodeState == Node::kPreviousPoint && run == Node::kNextPoint);
}
}  // namespace

void AIVehicle::Drive() {
    const float dt = Time::deltaTime();
    AIBrake = false;
    trafficStop = false;
    currentFwdSpeed = forwardSpeed;
    if (raycastSteer != 0) raycastSteer = Mathf::SmoothStep(raycastSteer, 0, dt * 10);

    float left = 0, right = 0;
    const bool somethingAhead = Sense(left, right);

    const Transform& eye = raycastPoint ? *raycastPoint : transform();
    if (player && Vec::Distance(eye.Position(), player->Position()) < kAIVehiclePlayerBrake) AIBrake = true;

    if (RearGear) {
        if (waitingTime > 0) {
            // Waiting stands still: a car coasting on through its wait runs into junctions too fast.
            waitingTime = Mathf::MoveTowards(waitingTime, 0, dt);
            AIBrake = true;
        } else if (somethingAhead) {
            if (stopTimer != kAIVehicleReverseSeconds) {
                stopTimer = Mathf::MoveTowards(stopTimer, kAIVehicleReverseSeconds, dt);
                AIBrake = true;
                reversing_ = 0;
            } else if ((reversing_ += dt) > kAIVehicleReverseSeconds) {
                // Backed off long enough: try the way again rather than reverse out of the city.
                stopTimer = 0;
                RearGear = false;
            }
            hittingTimer = 0;
        } else {
            hittingTimer = Mathf::MoveTowards(hittingTimer, kAIVehicleClearSeconds, dt);
            if (hittingTimer == kAIVehicleClearSeconds) {
                stopTimer = 0;
                RearGear = false;
            }
        }
    }

    if (!AIBrake && !RearGear) {
        AIAccel = currentFwdSpeed / 50;
    } else if (stopTimer == kAIVehicleReverseSeconds) {
        AIAccel = currentFwdSpeed / -100;
    } else {
        AIAccel = 0;
    }

    raycastSteer = Mathf::SmoothStep(raycastSteer, (left + right) * 50, dt * 5);
    // Reversing turns the wheels the other way.
    const float steerTarget = stopTimer != 0 ? targetAngle / -40 : targetAngle / 60;
    AISteer = Mathf::SmoothStep(AISteer, steerTarget, steerSpeed / 3);

    AIControl();

    if (nextNode) {
        // The lane lies beside the road's line, not beside the car: through a turn the aim is already
        // on the new street's lane, so the car does not run wide onto its far kerb.
        const Vector3 aim = Aim();
        const Vector3 local = transform().InverseTransformPoint(aim);
        targetAngle = std::atan2(local.x, local.z) * Mathf::kRad2Deg;
        targetAngle = Mathf::Clamp(targetAngle + raycastSteer, -kAIVehicleMaxAngle, kAIVehicleMaxAngle);
    }
    TakeCare();
}

namespace {
Vector3 AIVehicleFlat(Vector3 v) {
    v.y = 0;
    return v.x * v.x + v.z * v.z > 1e-6f ? Vec::Normalize(v) : Vector3{0, 0, 0};
}
float AIVehicleCross(Vector3 a, Vector3 b) {
    return a.x * b.z - a.z * b.x;
}
}  // namespace

// The lane point at the next node. Turning at a junction, first the corner where the lane it came
// along meets the new street's lane, until the car is a turning circle short of it: heading for the
// new lane straight away cuts across the inside kerb.
Vector3 AIVehicle::Aim() const {
    const Vector3 lanePoint = nextNode->Position() + LaneSide() * widthDistance;
    if (!currentNode || !lastNode || !PartsOf(currentNode, currentParts_).junction) return lanePoint;
    const Vector3 in = AIVehicleFlat(currentNode->Position() - lastNode->Position());
    const Vector3 out = AIVehicleFlat(nextNode->Position() - currentNode->Position());
    const float turn = AIVehicleCross(in, out);
    if (std::abs(turn) < kAIVehicleTurnCross) return lanePoint;  // straight on, or turning back
    const Vector3 from = lastNode->Position() + Vector3{in.z, 0, -in.x} * incomingLane_;
    const float t = AIVehicleCross(lanePoint - from, out) / turn;
    const Vector3 corner = from + in * t;
    const float ahead = Vec::Dot(corner - transform().Position(), in);
    return ahead > (turn > 0 ? kAIVehicleLeftTurnLead : kAIVehicleTurnLead) ? corner : lanePoint;
}

Vector3 AIVehicle::LaneSide() const {
    Vector3 along = transform().Forward();
    if (currentNode && nextNode && currentNode != nextNode) {
        const Vector3 road = nextNode->Position() - currentNode->Position();
        if (road.x * road.x + road.z * road.z > 1e-4f) along = road;
    }
    along.y = 0;
    along = Vec::Normalize(along);
    return Vector3{along.z, 0, -along.x};
}

// Real wheels need room to stop and to turn: ease off on long streets and into junctions, and start
// braking for a red light early enough to stop at its node.
void AIVehicle::TakeCare() {
    if (RearGear && AIAccel < 0 && vehicleSpeed > kAIVehicleReverseLimit) AIAccel = 0;
    speedLimit_ = kAIVehicleCruise;
    if (RearGear) return;
    const float v = vehicleSpeed / kAIVehicleSpeedUnits;
    // A vehicle straight ahead closer than this car needs to stop: brake.
    const SensorHit& centre = sensed_[1];
    float vehicleAhead = followed_;
    if (centre.hit && centre.what && centre.what->Root().gameObject().CompareTag("Vehicle") &&
        (vehicleAhead < 0 || centre.distance < vehicleAhead)) {
        vehicleAhead = centre.distance;
    }
    if (vehicleAhead >= 0 && v * v / (2 * kAIVehicleBraking) > vehicleAhead - kAIVehicleGap) {
        AIBrake = true;
        AIAccel = 0;
    }
    // The cruising limit holds for a car with no route too (one put on a street by hand), or it
    // would speed up for as long as the street lasts.
    const bool atJunction = nextNode && ((currentNode && PartsOf(currentNode, currentParts_).junction) ||
                                         PartsOf(nextNode, nextParts_).junction);
    const bool turning = nextNode && (atJunction || std::abs(targetAngle) > kAIVehicleSharpTurn);
    const float limit = turning ? kAIVehicleTurning : kAIVehicleCruise;
    speedLimit_ = limit;
    if (vehicleSpeed > limit && AIAccel > 0) AIAccel = 0;
    // Well above the turning speed in a turn: brake, or it runs wide onto the pavement.
    if (turning && vehicleSpeed > limit * 1.25f) AIBrake = true;
    if (!nextNode) return;
    const Node* ahead = PartsOf(nextNode, nextParts_).node.Get();
    if (!ahead || ahead == nodeComponenet.Get() || ahead->trafficMode == TrafficMode::Go) return;
    if (!AIVehicleFacesLight(ahead->nodeState, myStatue)) return;  // a light for the other direction
    const Transform& eye = raycastPoint ? *raycastPoint : transform();
    const float reach = nextNodeDistance + v * v / (2 * kAIVehicleBraking);
    if (Vec::Distance(eye.Position(), nextNode->Position()) < reach) {
        trafficStop = true;
        AIBrake = true;
        AIAccel = 0;
    }
}

bool AIVehicle::Sense(float& leftCorrection, float& rightCorrection) {
    const Transform& eye = raycastPoint ? *raycastPoint : transform();
    bool somethingAhead = false;
    followed_ = -1;
    // Away from the player the fan looks every few frames (staggered across cars) and the frames
    // between reuse what it saw.
    std::uint64_t period = 1;
    if (player) {
        const float d = Vec::Distance(eye.Position(), player->Position());
        period = far_ ? 8 : d > kAIVehicleNearSensing ? 4 : d > kAIVehicleFullSensing ? 2 : 1;
    }
    const std::uint64_t frame = Time::frameCount() + gameObject().CreationIndex();
    const bool look = frame % period == 0 || !sensedOnce_;
    sensedOnce_ = true;
    for (int i = 0; i < 6; ++i) {
        const AIVehicleRay& ray = kAIVehicleFan[i];
        const float scale = ray.role == AIVehicleRayRole::Back ? rayCastBackLentgh : rayCastLentgh;
        const float reach = ray.b * scale;
        // The back ray's reach is negative as laid out, so it sees nothing unless its scale is.
        if (reach <= 0) continue;
        SensorHit& seen = sensed_[static_cast<size_t>(i)];
        if (look) {
            const Vector3 origin = eye.TransformPoint(Vector3{static_cast<float>(i % 3 - 1), 0, 0});
            const Vector3 direction = eye.TransformDirection(Vector3{ray.a * rayCastAngle, 0, reach});
            RaycastHit hit;
            ++raysCast_;
            // A hit on a face turned up is the road itself, met when the nose dips under braking or
            // over a kerb: no obstacle.
            seen.hit = Physics::Raycast(origin, direction, hit, reach, layerMask) &&
                       hit.normal.y < kAIVehicleGroundNormal;
            seen.distance = hit.distance;
            seen.what = hit.transform;
            // A bike off the centre line slips between the rays: the centre ray also meets its
            // wider stand-in.
            if (ray.role == AIVehicleRayRole::Centre && wideTargetMask != 0 &&
                VehicleSensingTarget::AnyWithin(origin, seen.hit ? hit.distance : reach)) {
                RaycastHit wide;
                ++raysCast_;
                if (Physics::Raycast(origin, direction, wide, seen.hit ? hit.distance : reach, wideTargetMask,
                                     QueryTriggerInteraction::Collide) &&
                    wide.transform && &wide.transform->Root() != &transform()) {
                    seen = {true, wide.distance, wide.transform, nullptr};
                }
            }
            AIVehicle* other =
                seen.hit && seen.what ? seen.what->Root().gameObject().GetComponent<AIVehicle>() : nullptr;
            seen.vehicle = other != this ? other : nullptr;
        }
        if (!seen.hit) continue;
        // Oncoming traffic in its own lane is no obstacle for the side rays: swerving from it puts
        // the car on the kerb.
        const AIVehicle* other = seen.vehicle.Get();
        if (ray.role != AIVehicleRayRole::Centre && other && Oncoming(*other)) continue;
        const float d = seen.distance;
        switch (ray.role) {
            case AIVehicleRayRole::Left:
            case AIVehicleRayRole::Right:
                // A car crossing in a junction is waited for, and one going its way is followed if
                // it is in its path and else passed, not swerved from: swerving puts the car on the
                // pavement.
                if (other && Ahead(*other)) {
                    if (InPath(*other) && (followed_ < 0 || d < followed_)) followed_ = d;
                } else if (!other || !Crossing(*other)) {
                    if (ray.role == AIVehicleRayRole::Left) {
                        leftCorrection = 10 - d;
                    } else {
                        rightCorrection = d - 10;
                    }
                }
                if (vehicleSpeed > kAIVehicleSlowAbove) currentFwdSpeed -= 1;
                if (d < kAIVehicleTouching) {
                    if (ray.role == AIVehicleRayRole::Left) {
                        StartBackOff(2, 5);
                    } else {
                        StartBackOff(2.5f, 5);
                    }
                }
                break;
            case AIVehicleRayRole::Centre:
                // A vehicle ahead going its way is followed, braking for it: swerving from it puts
                // the car on the kerb beside it.
                if (!other || !Ahead(*other)) leftCorrection = 5;
                if (d < reach / 2) StartBackOff(5, 10);
                break;
            case AIVehicleRayRole::Back:
                if (vehicleSpeed > 0) AIBrake = true;
                break;
        }
        somethingAhead = true;
        if (other) FollowStoppedCar(*other);
    }
    return somethingAhead;
}

const Transform* AIVehicle::Seen(int ray, float& distance) const {
    const SensorHit& seen = sensed_.at(static_cast<size_t>(ray));
    distance = seen.distance;
    return seen.hit ? seen.what.Get() : nullptr;
}

bool AIVehicle::Oncoming(const AIVehicle& other) const {
    return Vec::Dot(other.transform().Forward(), transform().Forward()) < -0.7f;
}

bool AIVehicle::Ahead(const AIVehicle& other) const {
    return Vec::Dot(other.transform().Forward(), transform().Forward()) > kAIVehicleCrossing;
}

bool AIVehicle::InPath(const AIVehicle& other) const {
    const Vector3 local = transform().InverseTransformPoint(other.transform().Position());
    return local.z > 0 && std::abs(local.x) < kAIVehicleSideBySide;
}

bool AIVehicle::Crossing(const AIVehicle& other) const {
    return std::abs(Vec::Dot(other.transform().Forward(), transform().Forward())) < kAIVehicleCrossing;
}

void AIVehicle::StartBackOff(float minWait, float maxWait) {
    if (waitingTime == 0 && !RearGear) {
        waitingTime = Random::Range(minWait, maxWait);
        if (horn && horn->IsActiveAndEnabled()) horn->Play();
        ++hornCount_;
    }
    RearGear = true;
}

void AIVehicle::FollowStoppedCar(const AIVehicle& ahead) {
    if (!ahead.trafficStop) return;
    const Transform& root = ahead.transform();
    // Only a car ahead heading nearly the same way: two cars at an angle in a junction would
    // otherwise hold each other in the queue for ever.
    if (std::abs(Rot::Dot(root.Rotation(), transform().Rotation())) <= kAIVehicleQueueHeading) return;
    const Vector3 local = transform().InverseTransformPoint(root.Position());
    if (local.z <= std::abs(local.x)) return;
    AIBrake = ahead.AIBrake;
    // Standing in the queue counts as standing at the light, so the car behind queues too.
    trafficStop = true;
}

void AIVehicle::AIControl() {
    const Transform& eye = raycastPoint ? *raycastPoint : transform();
    if (nextNode && Vec::Distance(eye.Position(), nextNode->Position()) < nextNodeDistance)
        currentNode = nextNode;
    if (!currentNode) return;
    const NodeParts& parts = PartsOf(currentNode, currentParts_);
    if (WaysControl* junction = parts.junction.Get()) {
        if (!waysActive) {
            nextNode = RandomWay(nextNode, junction->ways);
            waysActive = true;
        }
        return;
    }
    Node* node = parts.node.Get();
    nodeComponenet = node;
    if (!node) return;
    widthDistanceRefrash(node);
    if (AIVehicleFacesLight(node->nodeState, myStatue) && node->trafficMode != TrafficMode::Go) {
        trafficStop = true;
        AIBrake = true;
        currentFwdSpeed = -1;
        AIAccel = 0;  // no throttle against the brake while waiting
    }
    if (wayMove == WayMove::Left) {
        lastNode = currentNode;
        nextNode = node->previousNode;
    } else if (wayMove == WayMove::Right) {
        lastNode = currentNode;
        nextNode = node->nextNode;
    }
    waysActive = false;
}

const AIVehicle::NodeParts& AIVehicle::PartsOf(const Ref<Transform>& t, NodeParts& cache) {
    // A node object destroyed since reads as null in both, and is looked up again.
    if (cache.of.Get() != t.Get() || !t) {
        cache.of = t;
        cache.junction = t ? t->gameObject().GetComponent<WaysControl>() : nullptr;
        cache.node = t ? t->gameObject().GetComponent<Node>() : nullptr;
    }
    return cache;
}

void AIVehicle::widthDistanceRefrash(const Node* node) {
    if (!node) return;
    if (!oneWay) {
        minWidthDistance = 3;
        if (maxWidthDistance != node->widthDistance) {
            maxWidthDistance = Mathf::Clamp(node->widthDistance, 3.0f, 20.0f);
            widthDistance = Random::Range(3.0f, maxWidthDistance);
        }
    } else if (maxWidthDistance != node->widthDistance) {
        maxWidthDistance = node->widthDistance;
        widthDistance = Random::Range(-node->widthDistance, node->widthDistance);
    }
}

Ref<Transform> AIVehicle::RandomWay(const Ref<Transform>& node, int maxWays) {
    Ref<Transform> result = node;
    const WaysControl* junction =
        currentNode ? currentNode->gameObject().GetComponent<WaysControl>() : nullptr;
    int against = 0;  // a one-way street against its direction, seen on the way
    // Bounded, so a junction whose every way is the one we came from keeps the incoming node.
    for (int tries = 0; !wayActive && junction && tries < kAIVehicleWayTries; ++tries) {
        if (maxWays == 1) {
            randomWays = 1;
            wayActive = true;
            break;
        }
        randomWays = Random::Range(1, maxWays + 1);
        const Ref<Transform>& way = junction->Way(randomWays);
        if (!way || way == lastNode) continue;
        const int lane = WayLane(*junction, randomWays);
        if (lane < 0) break;
        // A one-way street is taken in its own direction only (out along its next links).
        if (junction->WayModeOf(randomWays) == 0 && static_cast<WayMove>(lane) == WayMove::Left) {
            against = randomWays;
            continue;
        }
        result = TakeWay(*junction, randomWays);
    }
    if (!wayActive && junction && maxWays > 1) {
        // No way on but one-way streets against their direction: turn back on the two-way street it
        // came along, and only without one against the one-way street.
        int back = 0;
        for (int k = 1; k <= maxWays && k <= 4; ++k) {
            if (junction->Way(k) && junction->Way(k) == lastNode && junction->WayModeOf(k) == 1) back = k;
        }
        if (back || against) {
            randomWays = back ? back : against;
            if (WayLane(*junction, randomWays) >= 0) result = TakeWay(*junction, randomWays);
        }
    }
    wayActive = false;
    incomingLane_ = widthDistance;
    maxWidthDistance -= 0.1f;
    // The lane is drawn on the street taken: the one it came along may be wider and put the car
    // beside the new street's kerb through the turn.
    widthDistanceRefrash(result ? result->gameObject().GetComponent<Node>() : nullptr);
    return result;
}

int AIVehicle::WayLane(const WaysControl& junction, int k) const {
    const std::string& name = junction.Way(k)->gameObject().name.str();
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc{} || end != name.data() + name.size()) {
        Log::Error("way " + name + " of " + junction.gameObject().name.str() + " is not a number");
        return -1;
    }
    return static_cast<int>(number < 2 ? WayMove::Right : WayMove::Left);
}

Ref<Transform> AIVehicle::TakeWay(const WaysControl& junction, int k) {
    const Ref<Transform>& way = junction.Way(k);
    oneWay = junction.WayModeOf(k) == 0;
    wayMove = static_cast<WayMove>(WayLane(junction, k));
    if (const Node* wayNode = way->gameObject().GetComponent<Node>()) myStatue = wayNode->nodeState;
    wayActive = true;
    return way;
}

}  // namespace hc
