// The pedestrian brain driven by stepping the engine: the tenth-of-a-second decision pass, the
// reactions to punches, alarms and vehicles, and the death that leaves a ragdoll.
#include <cmath>
#include <vector>

#include "AICharacterControlFixture.h"
#include "platform/anim/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"

namespace hc::testing {
namespace {

using PedestrianBrain = AICharacterControlFixture;

// Passes are counted from outside by watching the agent's destination. 60 frames are one second,
// so about ten changes are due; nine are asked for, which leaves room for a pass at the edge of
// the window, and the gaps between them must be 0.1 s.
TEST_F(PedestrianBrain, EachCharacterDecidesTenTimesASecondWhileChasing) {
    GameObject& player = AddPlayer({0, 0, 0});
    AICharacterControl& fighter = AddPerson(CharacterAction::Fighter, {0, 0, 6});
    Frames(1);
    fighter.isAttack = true;
    // The player walks on every frame; the chase re-targets only when a pass runs.
    std::vector<double> retargets;
    Vector3 last = fighter.agent->Destination();
    for (int frame = 0; frame < 60; ++frame) {
        // Works out at 0.1 units a frame, so the player has moved about 0.6 between two passes,
        // far above the 1e-4 that counts as a new destination.
        player.transform().SetPosition({0.01f * static_cast<float>(frame + 1) * 10, 0, 0});
        Frames(1);
        if (Vec::Distance(fighter.agent->Destination(), last) > 1e-4f) {
            retargets.push_back(Now());
            last = fighter.agent->Destination();
        }
    }
    ASSERT_GE(retargets.size(), 9u);
    for (size_t i = 1; i < retargets.size(); ++i) EXPECT_NEAR(retargets[i] - retargets[i - 1], 0.1, 1e-3);
}

// A punch costs 5 hit points, so 19 of them bring 100 down to 5 and the twentieth reaches 0. The
// kill itself and the death handling are two steps: the ragdoll goes on with the punch, the rest
// follows in the next decision pass, up to 0.1 s later.
TEST_F(PedestrianBrain, TheTwentiethPunchKillsWithoutAReactionAndTheNextPassRunsTheDeath) {
    AddPlayer({0, 0, -1});
    AIContoller& population = AddPopulation(5);
    AICharacterControl& fighter = AddPerson(CharacterAction::Fighter, {0, 0, 0});
    GameObject& body = fighter.gameObject();
    GameObject& fist = AddFist();
    Frames(2);

    Punch(fist, body, false);
    EXPECT_EQ(fighter.status->hp, 100) << "the player was not attacking";

    for (int i = 1; i < 20; ++i) Punch(fist, body);
    EXPECT_EQ(fighter.status->hp, 5);
    // Each punch that is survived logs one reaction, so this count must stay at 19 after the
    // killing one.
    EXPECT_EQ(Count("isFighter"), 19);
    EXPECT_TRUE(GlobalConstant::isEnemyFight);
    EXPECT_FALSE(RagdollOn(fighter));

    // The brain may remove itself in the frame of the kill: from here on it is reached by handles.
    const Ref<AICharacterControl> brain = &fighter;
    const Ref<StatusInGame> status = fighter.status;
    const Ref<Transform> ragdoll = fighter.playerRoot;
    const Ref<GameObject> corpse = &body;
    // The last punch is done by hand because Punch runs five frames, in which the next pass could
    // already have removed the brain; here the state is checked in the very frame of the kill.
    GlobalConstant::isAttack = true;
    fist.transform().SetPosition(body.transform().Position() + Vector3{0, 1.2f, 0});
    Frames(1);
    while (status->hp > 0) Frames(1);
    // The killing punch: no reaction, the fight flag cleared and the ragdoll on at once.
    EXPECT_EQ(Count("isFighter"), 19);
    EXPECT_FALSE(GlobalConstant::isEnemyFight);
    EXPECT_TRUE(RagdollOn(*ragdoll));
    const double killed = Now();
    while (Count("I am dead") == 0 && Now() < killed + 0.2) Frames(1);
    // The loop above gives up after 0.2 s so that a death that never comes fails here instead of
    // hanging; the real limit is one pass, 0.1 s.
    EXPECT_LE(Now() - killed, 0.1 + 1e-3);
    Frames(1);

    EXPECT_FALSE(brain) << "the brain is removed";
    EXPECT_EQ(population.currentHumans, 4);
    // The corpse keeps its root object but that object is taken out of play: body kinematic,
    // capsule a mere trigger, animator and mover off, agent gone. Only the ragdoll bones are left
    // to move.
    EXPECT_TRUE(body.GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(body.GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(body.GetComponent<Animator>()->IsEnabled());
    EXPECT_EQ(body.GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_FALSE(body.GetComponent<ThirdPersonCharacter>()->IsEnabled());
    EXPECT_TRUE(body.GetComponent<AudioSource>()->isPlaying());
    GlobalConstant::isAttack = false;
    // Counted from about a frame after the death: 9.7 s is still short of the 10 s and 0.4 s more
    // is past it.
    Seconds(9.7);
    EXPECT_TRUE(corpse);
    Seconds(0.4);
    EXPECT_FALSE(corpse) << "removed 10 s after the death";
}

// The punches land at 0 and 5 s and each ends the fight 8 s after itself, so resets come at 8 and
// 13 s. A second punch does not put off the first one's reset.
TEST_F(PedestrianBrain, EveryPunchSchedulesItsOwnEndOfTheFight) {
    AddPlayer({0, 0, -1.2f});
    AICharacterControl& fighter = AddPerson(CharacterAction::Fighter, {0, 0, 0});
    GameObject& fist = AddFist();
    Frames(2);
    const double first = Now();  // the punch lands in its first frame
    Punch(fist, fighter.gameObject());
    EXPECT_TRUE(fighter.isAttack);
    // Subtracts the time the punch itself took, so the second one starts 5 s after the first and
    // not 5 s after its end.
    Seconds(5 - (Now() - first));
    Punch(fist, fighter.gameObject());
    // Stops two frames short of the reset, and the four frames that follow carry the clock past
    // it, so that rounding to whole frames cannot blur the check on either side.
    Seconds(8 - (Now() - first) - 2 * kFrame);
    EXPECT_TRUE(fighter.isAttack);
    EXPECT_TRUE(GlobalConstant::isEnemyFight);
    Frames(4);
    EXPECT_FALSE(fighter.isAttack) << "the first punch's reset at 8 s";
    EXPECT_FALSE(GlobalConstant::isEnemyFight);

    // Something raises the fight flag again; the second punch's reset at 13 s clears it once more.
    Seconds(10 - (Now() - first));
    // The first reset has already lowered the flag; without raising it again the one at 13 s would
    // leave no trace.
    GlobalConstant::isEnemyFight = true;
    Seconds(13 - (Now() - first) - 2 * kFrame);
    EXPECT_TRUE(GlobalConstant::isEnemyFight);
    Frames(4);
    EXPECT_FALSE(GlobalConstant::isEnemyFight);
}

// What is expected of a person of this role 0.2 s after being punched once.
struct RoleCase {
    CharacterAction role;
    bool isAttack;
    float speed;
    bool isShooter;
    bool isEnemyFight;
};

TEST_F(PedestrianBrain, APunchIsAnsweredByRole) {
    const RoleCase cases[] = {
        {CharacterAction::Fighter, true, 2.2f, false, true},
        {CharacterAction::Runner, true, 7, false, false},
        // Hunters run at their hunting speed from the first pass after the punch on.
        {CharacterAction::Shooter, true, 6, true, true},
        {CharacterAction::PoliceMan, true, 6, true, true},
        {CharacterAction::PoliceManStatic, false, 2.2f, false, false},
        {CharacterAction::Other, false, 2.2f, false, false},
    };
    // At least 30 units from the people at z = 10, too far for a hunter to come within reach
    // before the checks.
    AddPlayer({0, 0, -20});
    GameObject& fist = AddFist();
    float x = -30;
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // The flag is shared by the whole game, so a fight started by the case before must be
        // cleared or it would count for this one.
        GlobalConstant::isEnemyFight = false;
        AICharacterControl& person = AddPerson(c.role, {x += 10, 0, 10});
        Frames(1);
        Punch(fist, person.gameObject());
        // Longer than one pass, because hunters take up their speed of 6 in a pass and not in the
        // punch itself.
        Seconds(0.2);
        EXPECT_EQ(person.status->hp, 95) << "the damage stands for every role";
        EXPECT_EQ(person.isAttack, c.isAttack);
        EXPECT_FLOAT_EQ(person.agent->speed, c.speed);
        EXPECT_EQ(person.h_animator->GetBool("isShooter"), c.isShooter);
        EXPECT_EQ(GlobalConstant::isEnemyFight, c.isEnemyFight);
    }
}

// The flags in force when the alarm is raised, and whether the person then hunts, flees or, with
// both false, takes no notice.
struct AlarmCase {
    CharacterAction role;
    bool onVehicle;
    bool policeManActive;
    bool hunts;
    bool flees;
};

TEST_F(PedestrianBrain, GunfireAndRunOversSendEachRoleItsOwnWay) {
    // Fighters and runners flee unless the player is on a vehicle. A shooter hunts only while the
    // police are not active, and a policeman hunts even with both flags up. The posted policeman
    // and the last role ignore the alarm.
    const AlarmCase cases[] = {
        {CharacterAction::Fighter, false, false, false, true},
        {CharacterAction::Fighter, true, false, false, false},
        {CharacterAction::Runner, false, true, false, true},
        {CharacterAction::Runner, true, false, false, false},
        {CharacterAction::Shooter, false, false, true, false},
        {CharacterAction::Shooter, false, true, false, false},
        {CharacterAction::PoliceMan, true, true, true, false},
        {CharacterAction::PoliceManStatic, false, false, false, false},
        {CharacterAction::Other, false, false, false, false},
    };
    AddPlayer({0, 0, -30});
    // Nine people 8 apart stand from x = -28 to 36, inside the walkable square that ends at 40.
    float x = -36;
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.role) << " vehicle " << c.onVehicle
                                          << " police " << c.policeManActive);
        AICharacterControl& person = AddPerson(c.role, {x += 8, 0, 10});
        Frames(1);
        GlobalConstant::isOnVehicle = c.onVehicle;
        GlobalConstant::policeManActive = c.policeManActive;
        // Called directly and checked without running a frame: the reaction is set at once and
        // does not wait for a pass.
        person.RunOnFire();
        EXPECT_EQ(person.isAttack, c.hunts);
        EXPECT_EQ(person.h_animator->GetBool("isShooter"), c.hunts);
        EXPECT_EQ(person.h_animator->GetBool("RunOnfire"), c.flees);
        if (c.flees) {
            EXPECT_FLOAT_EQ(person.agent->speed, 6);
        }
    }
    // The dead hear nothing.
    AICharacterControl& dead = AddPerson(CharacterAction::PoliceMan, {0, 0, 20});
    Frames(1);
    // Set in the same frame as the call, before a pass can carry out the death and remove the
    // brain.
    dead.status->hp = 0;
    dead.RunOnFire();
    EXPECT_FALSE(dead.isAttack);
}

// The limit is exclusive: a car at exactly 4 does nothing, one at 8 kills and makes the police
// active.
TEST_F(PedestrianBrain, OnlyAVehicleFasterThanFourKillsAndItRaisesThePoliceAlarm) {
    AddPlayer({0, 0, -10});
    AIContoller& population = AddPopulation(2);
    GameObject& car = engine.CreateGameObject("Car");
    car.tag = "Vehicle";
    car.transform().SetPosition({20, 1, 20});
    auto& carCollider = car.AddComponent<BoxCollider>();
    auto& carBody = car.AddComponent<Rigidbody>();
    carBody.useGravity = false;
    AICharacterControl& person = AddPerson(CharacterAction::Runner, {0, 0, 0});
    const Ref<AICharacterControl> brain = &person;
    Frames(1);
    // A collision filled in by hand lets the speed be exactly 4, which a simulated contact could
    // not promise.
    Collision hit;
    hit.collider = &carCollider;
    hit.rigidbody = &carBody;
    hit.gameObject = &car;
    hit.transform = &car.transform();
    carBody.velocity = {4, 0, 0};
    person.OnCollisionEnter(hit);
    Frames(1);
    EXPECT_TRUE(brain);
    EXPECT_FALSE(GlobalConstant::policeManActive);

    // A real hit: the car drives into the person at 8 units/s.
    carBody.isKinematic = false;
    carBody.mass = 1200;
    // The box is 2 long, so its front is at x = -2 and the person's capsule starts at -0.3: about
    // 1.7 units to go, some 13 frames at 8 units/s.
    car.transform().SetPosition({-3, 1, 0});
    car.GetComponent<BoxCollider>()->size = {2, 1.5f, 1};
    carBody.velocity = {8, 0, 0};
    int lastHp = 0;  // read while the person lives: its components go with it
    for (int i = 0; i < 60 && brain; ++i) {
        lastHp = brain->status->hp;
        // Set again before each frame, so that contact with the person or the floor cannot bring
        // the car below the deadly speed.
        carBody.velocity = {8, 0, 0};
        Frames(1);
    }
    EXPECT_FALSE(brain) << "killed at once, whatever its hit points";
    // Read before the last frame ran: the run-over does not work by draining hit points.
    EXPECT_EQ(lastHp, 100);
    EXPECT_TRUE(GlobalConstant::policeManActive);
    EXPECT_EQ(population.currentHumans, 1);
    EXPECT_EQ(Count("I am dead"), 1);
}

TEST_F(PedestrianBrain, AMoneyBagDropsOnlyOnTheThirdLootRoll) {
    AddPlayer({0, 0, -10});
    // The template is not found by its tag: rolls 1 and 2 must leave no tagged object at all,
    // though it exists by then.
    const auto bag = MakeTemplate("Money", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Money");
        o.tag = "money";
        return o;
    });
    // Roll 3 comes last, so its bag cannot be counted in another round.
    for (int roll : {1, 2, 3}) {
        SCOPED_TRACE(roll);
        AICharacterControl& person = AddPerson(CharacterAction::Other, {static_cast<float>(roll) * 5, 0, 5});
        // With a single entry the draw can have only one outcome. It must be set before the first
        // frame, which stores the drawn number in temp.
        person.randomNumArray = {roll};
        person.moneyBag = bag;
        Frames(1);
        EXPECT_EQ(person.temp, roll);
        GameObject& body = person.gameObject();
        person.status->hp = 0;
        // One pass and a little more, enough for the death to be noticed and the bag dropped,
        // while the corpse is still there to be asked for its position.
        Seconds(0.15);
        const Vector3 spot = body.transform().Position();
        const auto bags = engine.FindGameObjectsWithTag("money");
        ASSERT_EQ(bags.size(), roll == 3 ? 1u : 0u);
        if (roll == 3) {
            EXPECT_LT(Vec::Distance(bags.front()->transform().Position(), spot), 1e-3f);
        }
    }
}

TEST_F(PedestrianBrain, AnArmedHunterFightsWithinTwoUnitsAndShowsItsGunBeyond) {
    // Exactly 2 still counts as within reach; 2.5 is beyond it but inside the stopping distance of
    // 3, so the hunter has arrived in both rounds.
    for (float gap : {2.0f, 2.5f}) {
        SCOPED_TRACE(gap);
        GameObject& player = AddPlayer({0, 0, 0});
        AICharacterControl& shooter = AddPerson(CharacterAction::Shooter, {0, 0, gap});
        GameObject& gun = engine.CreateGameObject("Gun", &shooter.transform());
        gun.SetActive(false);
        shooter.WeaponObj = &gun;
        // Already within its stopping distance: it arrives where it stands.
        shooter.gameObject().GetComponent<NavMeshAgent>()->stoppingDistance = 3;
        Frames(1);
        shooter.RunOnFire();
        Seconds(0.25);
        const bool melee = gap <= 2;
        // The test does not reset this flag between rounds: the first leaves it true, so the
        // second also needs it to be lowered when the hunter uses its gun.
        EXPECT_EQ(GlobalConstant::isEnemyFight, melee);
        EXPECT_EQ(shooter.h_animator->GetBool("StartFight"), melee);
        EXPECT_EQ(shooter.h_animator->GetBool("weaponOn"), !melee);
        EXPECT_EQ(gun.ActiveSelf(), !melee);
        // Both go before the next round, so that the new hunter has just one player to find; the
        // frame after lets the removal take effect.
        engine.Destroy(shooter.gameObject());
        engine.Destroy(player);
        Frames(1);
    }
}

TEST_F(PedestrianBrain, APostedPoliceManWaitsForItsActivatorAndOnlyWhilePlayLasts) {
    AddPlayer({0, 0, -15});
    AICharacterControl& guard = AddPerson(CharacterAction::PoliceManStatic, {0, 0, 10});
    const Quaternion facing = guard.transform().Rotation();
    // Long enough for some twenty passes: until it is activated the guard must neither walk nor
    // turn.
    Seconds(2);
    EXPECT_LT(Vec::Distance(guard.transform().Position(), {0, 0, 10}), 0.05f);
    EXPECT_TRUE(Rot::ApproxEqual(guard.transform().Rotation(), facing));

    // Activated with play already over: the request must have no effect yet.
    GlobalConstant::isGameOver = true;
    guard.activeEnemy = true;
    Seconds(1);
    EXPECT_FALSE(guard.isPlayerInRange) << "not armed once play has ended";

    // The activator was left raised, so the guard is armed by a pass soon after play resumes,
    // without a second request.
    GlobalConstant::isGameOver = false;
    Seconds(0.2);
    EXPECT_TRUE(guard.isPlayerInRange);
    EXPECT_TRUE(guard.h_animator->GetBool("isShooter"));
    Seconds(2);
    // The player is at z = -15 and the guard began at 10, so a smaller z means that it has left
    // its post towards the player.
    EXPECT_LT(guard.transform().Position().z, 8) << "it hunts the player";

    GlobalConstant::isGameOver = true;
    Seconds(0.2);
    EXPECT_FALSE(guard.isPlayerInRange);
    EXPECT_TRUE(guard.h_animator->GetBool("onGameOver"));
}

TEST_F(PedestrianBrain, GameOverStopsAHuntingShooterAfterThatPass) {
    AddPlayer({0, 0, -15});
    AICharacterControl& shooter = AddPerson(CharacterAction::Shooter, {0, 0, 10});
    Frames(1);
    shooter.RunOnFire();
    // At a speed of 6 it covers less than 2 of the 25 units in this time, so it is still chasing
    // when play ends.
    Seconds(0.3);
    EXPECT_TRUE(shooter.isAttack);
    GlobalConstant::isGameOver = true;
    // More than one pass but less than two, so a single pass has to be enough to stop the hunt.
    Seconds(0.15);
    EXPECT_FALSE(shooter.isAttack);
    EXPECT_TRUE(shooter.h_animator->GetBool("onGameOver"));
}

// No player is added, so wandering has to work without one.
TEST_F(PedestrianBrain, AWanderingCharacterPicksAnotherPointWhenItArrives) {
    AICharacterControl& walker = AddPerson(CharacterAction::Runner, {0, 0, 0});
    Frames(1);
    // 1.5 away with a stopping distance of 1: about half a unit of walking counts as arriving.
    walker.agent->SetDestination({1.5f, 0, 0});
    // Read back from the agent, which may have moved the point onto the walkable surface;
    // comparing with the requested point could mistake that shift for a new choice.
    const Vector3 near = walker.agent->Destination();
    Seconds(3);
    EXPECT_GT(Vec::Distance(walker.agent->Destination(), near), 0.5f) << "a new random destination";
    EXPECT_TRUE(std::isfinite(walker.agent->RemainingDistance()));
}

}  // namespace
}  // namespace hc::testing
