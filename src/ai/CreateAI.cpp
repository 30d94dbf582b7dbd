/*
 * Runs two independent countdowns each frame, one for pedestrians and one for cars, and creates
 * newcomers when they reach zero. A pedestrian goes from a random template through
 * FindHumanPoint() to its instantiation; a car goes from a traffic node through
 * InstantiateVehicle() to SetUpRoute(). The caps, templates and live counts belong to the shared
 * AIContoller: creation raises a count, and FarObjectRemover or a pedestrian's death lowers it.
 * Both paths test the camera's view before creating, so that nobody appears before the player's
 * eyes.
 */
#include "ai/CreateAI.h"

#include "ai/FarObjectRemover.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"

namespace hc {

namespace {
constexpr float kSpawnRadius = 200;
// Half the draws or more fall in the camera's view or outside the newcomers' ring; enough tries that
// a creation practically never comes up empty, so the crowd fills one newcomer per interval.
constexpr int kPointTries = 12;
// Newcomers start this far inside the remover's reach: one born at its edge would be taken away
// after a few steps of its first walk.
constexpr float kNewcomerMargin = 25;
// The box a newcomer fills, from its feet.
constexpr Vector3 kPersonCentre{0, 1, 0};
// Half sizes: the box is 1 unit wide and 2 high, and with the centre above it stands on the feet
// point.
constexpr Vector3 kPersonExtents{0.5f, 1, 0.5f};

// A car's room around a node: a new car must fit wholly outside the camera's view.
constexpr Vector3 kCarRoomCentre{0, 1, 0};
// Half sizes again: 14 by 14 units on the ground, from 1 below the node to 3 above it. The square
// shape leaves the same room whichever way the car will face.
constexpr Vector3 kCarRoomExtents{7, 2, 7};
constexpr float kNodeSearchRadius = 100;
constexpr float kGroundProbeHeight = 3;
constexpr float kGroundProbeReach = 10;
constexpr float kVehicleLift = 0.5f;

bool InView(const Bounds& box) {
    const Camera* camera = Camera::main();
    // Without a main camera nothing counts as seen, so creation goes on.
    return camera && !camera->IsOutsideFrustum(box);
}

bool InView(Vector3 feet) {
    return InView(Bounds{feet + kPersonCentre, kPersonExtents});
}

// Turns `vehicle` about y to face `target`.
void FaceToward(Transform& vehicle, const Ref<Transform>& target) {
    if (!target) return;
    Vector3 toward = target->Position() - vehicle.Position();
    // Leaving out the height difference keeps the car level when the target node lies higher or
    // lower.
    toward.y = 0;
    // A target practically at the same spot gives no direction to look in; the car then keeps its
    // rotation.
    if (Vec::SqrMagnitude(toward) > 1e-6f) vehicle.SetRotation(Rot::LookRotation(toward));
}
}  // namespace

void CreateAI::Start() {
    AICScript = AIContoller::manager;
}

void CreateAI::Update() {
    // The manager may not be registered yet when Start() runs, so the lookup is repeated until it
    // succeeds.
    if (!AICScript) AICScript = AIContoller::manager;
    if (createVehicles && AICScript) CreateVehicles();
    if (!createHumans || !AICScript || AICScript->humanTemplates.empty()) return;
    // The exact comparison works because MoveTowards stops at its target: 0.01 left with a frame
    // of 0.02 gives 0, not -0.01. The timer restarts even when the cap or the lack of a point
    // prevented a creation.
    if (humanTimer == 0) {
        const auto& templates = AICScript->humanTemplates;
        CeateAIHuman(templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))]);
        humanTimer = InstantiateTime;
    } else {
        humanTimer = Mathf::MoveTowards(humanTimer, 0, Time::deltaTime());
    }
}

bool CreateAI::FindHumanPoint(Vector3& point) const {
    const Transform* player = AICScript->player.Get();
    for (int i = 0; i < kPointTries; ++i) {
        NavMeshHit hit;
        const Vector3 around = Random::InsideUnitSphere() * kSpawnRadius + transform().Position();
        // The snap to the mesh may move the point by up to another 200 units, so it is the
        // distance test below that really bounds the result.
        if (!NavMesh::SamplePosition(around, hit, kSpawnRadius, NavMesh::AllAreas)) continue;
        // With the default reach of 150 and the margin of 25, points more than 125 from the player
        // are refused. Without a player this test is skipped.
        if (player &&
            Vec::Distance(hit.position, player->Position()) >
                FarObjectRemover::kDefaultClearDistance - kNewcomerMargin)
            continue;
        if (InView(hit.position)) continue;
        point = hit.position;
        return true;
    }
    return false;
}

void CreateAI::CeateAIHuman(const TemplateRef& AIHuman) {
    if (!AICScript || !AIHuman || AICScript->currentHumans >= AICScript->maxHumans) return;
    Vector3 point;
    if (!FindHumanPoint(point)) return;
    // Balanced by the decrement in AICharacterControl::Dead() or in the remover added below.
    AICScript->currentHumans += 1;
    GameObject& human = Engine::Current().Instantiate(*AIHuman, point, Quaternion{1, 0, 0, 0});
    auto& remover = human.AddComponent<FarObjectRemover>();
    // The remover destroys this object, and its `human` flag selects which live count it lowers.
    remover.myRoot = human;
    remover.human = true;
}

void CreateAI::CreateVehicles() {
    if (vehicleTimer != 0) {
        vehicleTimer = Mathf::MoveTowards(vehicleTimer, 0, Time::deltaTime());
        return;
    }
    Physics::OverlapSphereNonAlloc(transform().Position(), kNodeSearchRadius, selectedCollider, nodeMask);
    for (Collider* collider : selectedCollider) {
        Node* node = collider->gameObject().GetComponent<Node>();
        if (!node || AICScript->vehicleTemplates.empty()) continue;
        const Vector3 at = node->transform().Position();
        // Starts from the node's own collider and grows to include the car's box, so both must be
        // out of view.
        Bounds room = collider->WorldBounds();
        const Bounds car{at + kCarRoomCentre, kCarRoomExtents};
        room.Encapsulate(car.Min());
        room.Encapsulate(car.Max());
        if (InView(room)) continue;
        InstantiateVehicle(*node);
        // Set once a node has been tried, whether or not a car resulted. The loop still visits the
        // remaining nodes, so one round can fill several; if every node is in view, the timer
        // stays at 0 and the search repeats next frame.
        vehicleTimer = InstantiateTime;
    }
}

bool CreateAI::NodeIsFree(const Node& node) const {
    for (Collider* c : Physics::OverlapSphere(node.transform().Position(), offsetDistance)) {
        if (c->gameObject().CompareTag("Vehicle")) return false;
    }
    return true;
}

void CreateAI::InstantiateVehicle(Node& CurrentNode) {
    if (!AICScript) return;
    const bool free = NodeIsFree(CurrentNode);
    const auto& templates = AICScript->vehicleTemplates;
    // With an empty list `AIVehicle` keeps its present value. CreateVehicles() skips that case,
    // but this method is public and can be called directly.
    if (!templates.empty())
        AIVehicle = templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
    if (!free || !AIVehicle) return;
    if (AICScript->currentVehicles >= AICScript->maxVehicles) return;
    // From a little above the node, so a node on the road surface still finds it.
    const Vector3 top = CurrentNode.transform().Position() + Vector3{0, kGroundProbeHeight, 0};
    RaycastHit hit;
    // The ray starts 3 above the node and is 10 long, so it finds a road down to 7 below it.
    // Triggers are ignored so that a trigger volume is not taken for the road. A hit at height 1.8
    // puts the car at 2.3.
    if (Physics::Raycast(top, Vec::kDown, hit, kGroundProbeReach, Physics::kDefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore)) {
        AICScript->currentVehicles += 1;
        AiVehicleCreated = Engine::Current().Instantiate(*AIVehicle, hit.point + Vector3{0, kVehicleLift, 0},
                                                         Quaternion{1, 0, 0, 0});
        auto& remover = AiVehicleCreated->AddComponent<FarObjectRemover>();
        remover.myRoot = AiVehicleCreated;
        remover.vehicle = true;
    }
    if (!AiVehicleCreated) return;
    AiVehicleCreated->name = "AIVehicle";
    SetUpRoute(*AiVehicleCreated, CurrentNode);
}

void CreateAI::SetUpRoute(GameObject& vehicle, Node& node) {
    // The `hc::` is needed because the member `AIVehicle` hides the class of the same name.
    auto* driver = vehicle.GetComponent<hc::AIVehicle>();
    if (!driver) return;
    Transform& car = vehicle.transform();
    driver->currentNode = node.transform();
    if (node.mode == "TwoWay") {
        // The upper bound is exclusive, so this gives 1 or 2.
        randomWay = Random::Range(1, 3);
        if (randomWay == 1) {
            driver->wayMove = WayMove::Left;
            driver->myStatue = Node::kNextPoint;
            FaceToward(car, node.previousNode);
            // Heads for the node it faces; the lane then follows previous links from there.
            driver->nextNode = node.previousNode;
        } else {
            driver->wayMove = WayMove::Right;
            driver->myStatue = Node::kPreviousPoint;
            FaceToward(car, node.nextNode);
            driver->nextNode = node.nextNode;
        }
        // Must follow the turn, because the offset is along the car's own right. With a width of
        // 3, a car facing +z moves to x + 3 and one facing -z to x - 3, which puts the two
        // directions on opposite sides.
        car.SetPosition(car.TransformPoint(Vector3{node.widthDistance, 0, 0}));
    } else {
        driver->wayMove = WayMove::Right;
        driver->myStatue = Node::kPreviousPoint;
        FaceToward(car, node.nextNode);
        driver->nextNode = node.nextNode;
        // One-way cars spread over the middle of the road: a width of 4 gives r from -4 to 4 and a
        // shift of -2 to 2.
        const float r = Random::Range(-node.widthDistance, node.widthDistance);
        car.SetPosition(car.TransformPoint(Vector3{r * 0.5f, 0, 0}));
    }
}

}  // namespace hc
