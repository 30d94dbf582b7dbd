#pragma once
// The vehicle component on every car and bike: who drives it (`vehicleStatus`), its health link,
// its smoke, fire and explosion, the dashboard values the driving component writes, and the traffic
// driver that runs while the status is AI.
//
// The driver, once per frame while `AIActive`:
//   - a fan of six rays from `raycastPoint` (left, centre, right, far left, back, far right) pushes
//     the steering away from what it sees, slows the car near obstacles and, when something is very
//     close, starts the back-off manoeuvre: wait `waitingTime` (one horn), brake for 3 s, then
//     reverse (slowly, for at most 3 s) while the obstacle is still seen, then drive on once nothing
//     was ahead for 1 s;
//   - a car seen ahead that is stopped at a light and faces the same way passes its brake on, so
//     cars queue behind each other;
//   - it brakes within 5 of the player and at red or amber lights of the node it reaches;
//   - it heads for `nextNode` plus the lane offset `widthDistance`, and picks a random way at a
//     junction (never the one it came from, nor a one-way street against its direction; where
//     nothing else is left it turns back on the two-way street it came along);
//   - it eases off above a cruising speed and a slower one through junctions, and brakes early
//     enough for a red light ahead to stop at its node.
// The side rays pay no heed to oncoming cars and do not steer away from crossing ones; a car stops
// behind the vehicle ahead short of the distance that would start its back-off. The fan looks every frame
// within 50 of the player, every 2nd frame to 120, every 4th beyond and every 8th at the far level
// (staggered across cars); the frames between reuse its hits, so a car away from the player reacts up
// to that many frames later. The centre ray's second look, for bikes' wider stand-ins, is cast only
// with one within its reach. Beyond `farDistance` from the player,
// and not in the camera's sight (in its view and not behind a building) within `farSeenDistance`, a car or
// bike leaves the physics: its body turns kinematic, its wheels, driving component and driver's animation
// rest and its sounds fall silent, and it follows its lane at ride height
// with the same driver, speed care and turning circle, and a bumper ahead of its nose stops it against a
// vehicle the fan missed (kinematic bodies do not collide; standing still with nothing asked of it, it
// keeps the bumper's last look); it is put back on its wheels, at its speed, as it
// comes nearer or into view. Sight is looked for (every 4th frame) only beyond `farDistance`: nearer, a car
// counts as seen, so one driving off in view goes far only once a look beyond finds it hidden.
// Throttle, steering and brake leave through `AIAccel`, `AISteer` and `AIBrake`; the driving component
// turns them into wheel torque and reports `vehicleSpeed` back.
//
// Damage: at `hp` <= 600 it smokes, below 20 it burns and 7 s later `FireTimeOut` takes its hp to
// 0; at 0 a driven car (AI or EmptyOn) explodes and is removed leaving its wreck, the player's car
// explodes with the player and ends play, and a parked car (EmptyOff) just goes dark.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"
#include "traffic/AIVehicleFarState.h"

namespace hc {

class AudioSource;
class Collider;
class GameObject;
class Node;
class StatusInGame;
class Transform;
class WaysControl;
struct Collision;

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };
enum class WayMove { Center = 1, Right = 2, Left = 3 };

class AIVehicle : public Component {
  public:
    VehicleStatus vehicleStatus = VehicleStatus::Player;
    float forwardSpeed = 1;
    float steerSpeed = 1;
    float nextNodeDistance = 10;
    float rayCastLentgh = 1;
    float rayCastBackLentgh = 1;
    float rayCastAngle = 1;
    Ref<Transform> raycastPoint;
    int layerMask = -1;
    Ref<StatusInGame> status;
    TemplateRef explosion;
    Ref<GameObject> explosionCarObj;
    Ref<GameObject> carBody;
    Ref<GameObject> fire;
    Ref<GameObject> Smoke;
    bool trafficStop = false;
    bool AIActive = true;
    Ref<Transform> currentNode;
    Ref<Transform> lastNode;
    Ref<Transform> nextNode;
    WayMove wayMove = WayMove::Center;
    std::string myStatue;
    float AIAccel = 0;
    float AISteer = 0;
    bool AIBrake = false;
    bool oneWay = false;
    float widthDistance = 0;
    float minWidthDistance = 0;
    float maxWidthDistance = 0;
    float vehicleSpeed = 0;
    Ref<AudioSource> horn;
    bool automaticGear = true;
    bool neutralGear = false;
    int currentGear = 0;
    float motorRPM = 0;
    float powerShift = 0;
    float waitingTime = 0;
    float raycastSteer = 0;
    float currentFwdSpeed = 0;
    float stopTimer = 0;
    float targetAngle = 0;
    int randomWays = 0;
    bool wayActive = false;
    bool waysActive = false;
    bool RearGear = false;
    Ref<Transform> player;
    Ref<Node> nodeComponenet;
    float hittingTimer = 0;
    bool isBike = false;
    bool isExplosion = false;
    bool isSmoke = false;
    // Layers of triggers that stand in, wider, for narrow vehicles: the centre ray meets them too.
    int wideTargetMask = 0;
    float farDistance = 100;  // out of its engine's earshot
    float farSeenDistance = 300;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerStay(Collider& other) override;

    // Sets hp to 0; called 7 s after the vehicle caught fire.
    void FireTimeOut();
    void AIControl();
    void widthDistanceRefrash(const Node* node);
    // The next node after a junction whose ways are `maxWays` many.
    Ref<Transform> RandomWay(const Ref<Transform>& node, int maxWays);

    // Horns started by the back-off manoeuvre (for the dashboard log and tests).
    int HornCount() const { return hornCount_; }
    // Sensor rays cast so far (for the ray budget).
    long long RaysCast() const { return raysCast_; }
    // Whether the car follows its lane without physics, far from the player.
    bool IsFar() const { return far_; }
    // What sensor ray `ray` (0..5) met at its last look, or null, and how far (for traces).
    const Transform* Seen(int ray, float& distance) const;

  private:
    void Damage();
    void Explode();
    void Drive();
    // Casts the fan; returns whether anything was hit.
    bool Sense(float& leftCorrection, float& rightCorrection);
    void StartBackOff(float minWait, float maxWait);
    void FollowStoppedCar(const AIVehicle& ahead);
    void TakeCare();
    bool Oncoming(const AIVehicle& other) const;
    bool Crossing(const AIVehicle& other) const;
    // A vehicle ahead heading its way.
    bool Ahead(const AIVehicle& other) const;
    // Whether a vehicle ahead overlaps the car's path, side by side.
    bool InPath(const AIVehicle& other) const;
    // The lane (a WayMove) a junction's way `k` is left along, -1 when its node name is no number.
    int WayLane(const WaysControl& junction, int k) const;
    Ref<Transform> TakeWay(const WaysControl& junction, int k);
    // Where the car heads: its lane at the next node, or the corner of a junction turn first.
    Vector3 Aim() const;
    // The right of the road from the node reached to the next one (the car's right without one).
    Vector3 LaneSide() const;
    void UpdateSimulationLevel();
    void SetFar(bool far);
    void FarMove(float dt);
    // A vehicle touching its bumper ahead, or behind.
    bool FarBlocked(bool behind);

    // The junction and node parts of a node object, looked up again only when the node changes.
    struct NodeParts {
        Ref<Transform> of;
        Ref<WaysControl> junction;
        Ref<Node> node;
    };
    static const NodeParts& PartsOf(const Ref<Transform>& t, NodeParts& cache);

    int hornCount_ = 0;
    long long raysCast_ = 0;
    bool fireTimeOutPending_ = false;
    float reversing_ = 0;     // seconds of this back-off spent reversing
    float incomingLane_ = 0;  // the lane offset on the street it came along, through a junction turn
    struct SensorHit {
        bool hit = false;
        float distance = 0;
        Ref<Transform> what;
        Ref<AIVehicle> vehicle;  // the other vehicle `what` is part of, found once per look
    };
    std::array<SensorHit, 6> sensed_;  // the fan's last look
    bool sensedOnce_ = false;
    float speedLimit_ = 0;  // vehicleSpeed the speed care allows here
    float followed_ = -1;   // distance to a vehicle going its way in its path the side rays saw, or -1
    bool far_ = false;
    AIVehicleFarState farState_;
    mutable NodeParts currentParts_, nextParts_;
};

}  // namespace hc
