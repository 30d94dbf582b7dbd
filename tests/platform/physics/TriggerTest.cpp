// Trigger enter / stay / exit rules.
#include "PhysicsFixture.h"

namespace hc::test {
namespace {

class Triggers : public PhysicsFixture {
  public:
    // A static trigger box at the origin and a kinematic ball parked far away.
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    BoxCollider* zoneCollider = nullptr;
    SphereCollider* ballCollider = nullptr;

    void SetUp() override {
        zone = &Object("Zone", {0, 0, 0});
        zoneCollider = &Box(*zone, {2, 2, 2}, true);
        Listen(*zone);
        ball = &Object("Ball", {10, 0, 0});
        ballCollider = &Sphere(*ball);
        Body(*ball, true);
        Listen(*ball);
        Step();
    }
    void MoveBall(float x) { ball->transform().SetPosition({x, 0, 0}); }
};

TEST_F(Triggers, EnterStayExitInSequence) {
    MoveBall(0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
    log.clear();
    Step(3);
    EXPECT_EQ(Count("Zone trigger-stay Ball"), 3);
    EXPECT_EQ(Count("Ball trigger-stay Zone"), 3);
    log.clear();
    MoveBall(10);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-exit Ball", "Ball trigger-exit Zone"}));
    log.clear();
    Step(2);
    EXPECT_TRUE(log.empty());
}

// Switching a side off while overlapping drops the pair silently; switching it back on enters again.
TEST_F(Triggers, DisabledOrDeactivatedColliderGetsNoExitAndReenters) {
    struct Case {
        const char* name;
        void (*off)(Triggers&);
        void (*on)(Triggers&);
    };
    const Case cases[] = {
        {"zone collider disabled", [](Triggers& t) { t.zoneCollider->SetEnabled(false); },
         [](Triggers& t) { t.zoneCollider->SetEnabled(true); }},
        {"ball collider disabled", [](Triggers& t) { t.ballCollider->SetEnabled(false); },
         [](Triggers& t) { t.ballCollider->SetEnabled(true); }},
        {"ball object deactivated", [](Triggers& t) { t.ball->SetActive(false); },
         [](Triggers& t) { t.ball->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveBall(0);
        Step(2);
        log.clear();
        c.off(*this);
        Step(3);
        EXPECT_TRUE(log.empty());
        c.on(*this);
        Step();
        EXPECT_EQ(Count("Zone trigger-enter Ball"), 1);
        EXPECT_EQ(Count("Zone trigger-exit Ball"), 0);
        MoveBall(10);
        Step();
        log.clear();
    }
}

// A callback that destroys the other side: nothing more is said about it, and no exit follows.
class DestroyOnEnter : public Component {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        Engine::Current().Destroy(other.gameObject());
    }
};

TEST_F(Triggers, DestroyedInEnterCallbackIsNeverTouchedAgain) {
    zone->AddComponent<DestroyOnEnter>();
    MoveBall(0);
    Step();
    // The zone's own log saw the enter; the ball, destroyed during the zone's callbacks, hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-enter Ball"}));
    log.clear();
    Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.Find("Ball"), nullptr);
}

TEST_F(Triggers, DisabledComponentHearsNothing) {
    auto* zoneLog = zone->GetComponent<ContactLog>();
    zoneLog->SetEnabled(false);
    MoveBall(0);
    Step(2);
    EXPECT_EQ(Count("Zone trigger-enter Ball"), 0);
    EXPECT_EQ(Count("Ball trigger-enter Zone"), 1);
    zoneLog->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone trigger-stay Ball"), 1);
}

TEST_F(Triggers, OverlapNeedsARigidBodyOnOneSide) {
    // Static trigger against static solid, and static trigger against static trigger: no callbacks.
    GameObject& wall = Object("Wall", {0.5f, 0, 0});
    Box(wall);
    GameObject& other = Object("OtherZone", {-0.5f, 0, 0});
    Box(other, {1, 1, 1}, true);
    Step(2);
    EXPECT_TRUE(log.empty());
    // Trigger against trigger with a kinematic body counts.
    ballCollider->isTrigger = true;
    MoveBall(0);
    Step();
    EXPECT_EQ(Count("Zone trigger-enter Ball"), 1);
    EXPECT_EQ(Count("Ball trigger-enter Zone"), 1);
}

// Every enter of a step comes before every stay, and every stay before every exit.
TEST_F(Triggers, EntersThenStaysThenExitsWithinOneStep) {
    GameObject& leaver = Object("Leaver", {0.5f, 0, 0});
    Sphere(leaver, 0.2f);
    Body(leaver, true);
    GameObject& stayer = Object("Stayer", {-0.5f, 0, 0});
    Sphere(stayer, 0.2f);
    Body(stayer, true);
    Step(2);
    log.clear();
    leaver.transform().SetPosition({10, 10, 0});
    MoveBall(0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-enter Ball", "Ball trigger-enter Zone",
                                             "Zone trigger-stay Stayer", "Zone trigger-exit Leaver"}));
}

// A body at rest (asleep in the simulation) inside a static trigger keeps reporting its stay.
TEST_F(Triggers, SleepingBodyKeepsStaying) {
    Ground();
    GameObject& crate = Object("Crate", {3, 0.5f, 0});
    Box(crate);
    Rigidbody& rb = Body(crate);
    GameObject& pad = Object("Pad", {3, 0.5f, 0});
    Box(pad, {2, 2, 2}, true);
    Listen(pad);
    Step(200);
    EXPECT_TRUE(rb.IsSleeping());
    log.clear();
    Step(10);
    EXPECT_EQ(Count("Pad trigger-stay Crate"), 10);
}

// Contacts of a child collider go to its own object and to the object owning the body; the tag seen
// is the collider's own object's.
TEST_F(Triggers, ChildColliderReportsToItsObjectAndTheBodyOwner) {
    GameObject& car = Object("Car", {10, 0, 0});
    Body(car, true);
    Listen(car);
    GameObject& bumper = engine.CreateGameObject("Bumper", &car.transform());
    bumper.tag = "Bumper";
    Sphere(bumper, 0.3f);
    Listen(bumper);
    struct TagProbe : Component {
        std::string seen;
        void OnTriggerEnter(Collider& other) override { seen = other.gameObject().tag; }
    };
    auto& probe = zone->AddComponent<TagProbe>();
    Step();
    car.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Count("Bumper trigger-enter Zone"), 1);
    EXPECT_EQ(Count("Car trigger-enter Zone"), 1);
    EXPECT_EQ(Count("Zone trigger-enter Bumper"), 1);
    EXPECT_EQ(probe.seen, "Bumper");
}

// A trigger that moves a little every step (a fist on a walking character) enters on the first step
// its shape overlaps the wall and leaves on the first step it does not.
TEST_F(Triggers, CreepingTriggerEntersAndExitsOnTheStepOfTheOverlap) {
    GameObject& wall = Object("Wall", {0, 0, 5});
    Box(wall, {2, 2, 2});  // near face at z = 4
    GameObject& fist = Object("Fist", {0, 0, 3});
    Sphere(fist, 0.25f, true);
    Body(fist, true);
    Listen(fist);
    Step();
    float z = 3;
    auto creep = [&](float dz, const std::string& event) {
        for (int i = 0; i < 100; ++i) {
            z += dz;
            fist.transform().SetPosition({0, 0, z});
            Step();
            if (Count(event)) return z;
        }
        return -1.0f;
    };
    EXPECT_NEAR(creep(0.02f, "Fist trigger-enter Wall"), 3.76f, 1e-3f);
    EXPECT_NEAR(creep(-0.02f, "Fist trigger-exit Wall"), 3.74f, 1e-3f);
}

// Contact callbacks reach a component however its class declares them: privately, or in a base.
struct TriggerCounter : Component {
    int stays = 0;
    void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};
struct CountingFromBase : TriggerCounter {};
class PrivateCounter : public Component {
  public:
    int enters = 0, collisions = 0;

  private:
    void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
    void OnCollisionEnter(const Collision& /*collision*/) override { ++collisions; }
};

TEST_F(Triggers, CallbacksReachComponentsDeclaringThemPrivatelyOrInABase) {
    auto& inherited = ball->AddComponent<CountingFromBase>();
    auto& hidden = zone->AddComponent<PrivateCounter>();
    MoveBall(0);
    Step(3);
    EXPECT_EQ(hidden.enters, 1);
    EXPECT_EQ(inherited.stays, 2);

    Physics::gravity = Vector3{0, -9.81f, 0};
    GameObject& floor = Object("Floor", {0, -20, 0});
    Box(floor, {10, 1, 10});
    auto& floorHits = floor.AddComponent<PrivateCounter>();
    GameObject& crate = Object("Crate", {0, -18, 0});
    Box(crate);
    Body(crate);
    Step(60);
    EXPECT_EQ(floorHits.collisions, 1);
}

}  // namespace
}  // namespace hc::test
