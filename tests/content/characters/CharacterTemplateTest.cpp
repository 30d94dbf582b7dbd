// The character templates: the players look different from each other, and every character
// carries the parts the game's components look for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "support/FindBelow.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/PedestrianTemplates.h"
#include "content/characters/PlayerTemplates.h"
#include "core/StatusInGame.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/GunUnit.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc {
namespace {

using test::FindBelow;

// Each player and pedestrian template is instantiated in a real engine and the object tree it
// yields is inspected. ExpectBody holds the checks common to both kinds, and the tests add what is
// particular to players or to pedestrians. The engine is declared first because the two services
// are created through it, and both must exist before a template is instantiated. Players are left
// standing side by side and then simulated together, while pedestrians are made and destroyed one
// at a time.
class Characters : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& physics = engine.AddService<PhysicsWorld>();
    AnimationService& animation = engine.AddService<AnimationService>();

    // Physics settings are reached through static calls rather than through this engine, so they
    // are put back here for the tests that follow in the same process.
    ~Characters() override { Physics::ResetSettings(); }

    // The parts every character has: the effect point first, the jointed body, a ragdoll that
    // starts kinematic with its colliders off, and striking volumes with the given tag.
    void ExpectBody(GameObject& c, const std::string& organTag) {
        // A failed ASSERT leaves only this function, not the calling test, which carries on with
        // its own checks. This one guards the GetChild(0) below.
        ASSERT_GT(c.transform().ChildCount(), 0);
        EXPECT_EQ(c.transform().GetChild(0)->gameObject().name, "HitPoint");
        for (const char* joint :
             {HumanoidJoint::kHips, HumanoidJoint::kSpine, HumanoidJoint::kHead, HumanoidJoint::kUpperArmL,
              HumanoidJoint::kLowerArmL, HumanoidJoint::kUpperArmR, HumanoidJoint::kLowerArmR,
              HumanoidJoint::kUpperLegL, HumanoidJoint::kLowerLegL, HumanoidJoint::kUpperLegR,
              HumanoidJoint::kLowerLegR}) {
            Transform* j = FindBelow(c.transform(), joint);
            ASSERT_NE(j, nullptr) << joint;
            auto* bone = j->gameObject().GetComponent<Rigidbody>();
            ASSERT_NE(bone, nullptr) << joint;
            EXPECT_TRUE(bone->isKinematic) << joint;
            // Asking for the base class Collider accepts any shape, so a bone may change from a
            // capsule to a box without touching this test.
            auto* collider = j->gameObject().GetComponent<Collider>();
            ASSERT_NE(collider, nullptr) << joint;
            EXPECT_FALSE(collider->IsEnabled()) << joint;
        }
        for (const char* organ :
             {CharacterBody::kFistL, CharacterBody::kFistR, CharacterBody::kFootL, CharacterBody::kFootR}) {
            Transform* o = FindBelow(c.transform(), organ);
            ASSERT_NE(o, nullptr) << organ;
            // The tag differs by side: "fightingOrgan" on players and "EnemyfightingOrgan" on
            // pedestrians.
            EXPECT_EQ(o->gameObject().tag, organTag);
            auto* trigger = o->gameObject().GetComponent<Collider>();
            ASSERT_NE(trigger, nullptr);
            // Unlike the bones' colliders, the striking volumes must be enabled from the start.
            EXPECT_TRUE(trigger->isTrigger && trigger->IsEnabled());
        }
        auto* capsule = c.GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FALSE(capsule->isTrigger);
        auto* body = c.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The root is the reverse of the bones: a dynamic body with a solid capsule, so it is what
        // physics moves while the character stands.
        EXPECT_FALSE(body->isKinematic);
        EXPECT_NE(c.GetComponent<Animator>(), nullptr);
        EXPECT_NE(c.GetComponent<ThirdPersonCharacter>(), nullptr);
        EXPECT_NE(c.GetComponent<AudioSource>(), nullptr);
    }
};

TEST_F(Characters, PlayersAreFiveOrMoreDifferentPeople) {
    const auto& looks = PlayerLooks();
    ASSERT_GE(looks.size(), 5u);
    // There is one template per look, so a look added without its template fails here.
    ASSERT_EQ(PlayerTemplates().size(), looks.size());
    std::set<std::tuple<float, float, float, float, int>> distinct;
    // Two looks clash only if height, all three colour channels and headwear agree. The set drops
    // such a repeat: five looks with one clash leave four entries, and 4 != 5 fails.
    for (const CharacterLook& l : looks)
        distinct.insert({l.height, l.top.r, l.top.g, l.top.b, static_cast<int>(l.headWear)});
    EXPECT_EQ(distinct.size(), looks.size());
}

TEST_F(Characters, PlayerCarriesItsPartsAndStandsOnTheGround) {
    GameObject& floor = engine.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0, the height the
    // players must settle to.
    floor.AddComponent<BoxCollider>().size = {50, 1, 50};
    float x = 0;
    for (const TemplateRef& t : PlayerTemplates()) {
        SCOPED_TRACE(t->Name());
        GameObject& player = engine.Instantiate(*t, {x, 0.02f, 0}, kIdentity);
        // Players stand 3 apart to keep clear of each other. The floor ends at x = 25, so nine fit
        // (the ninth at x = 24); a tenth would start at x = 27, beyond the edge.
        x += 3;
        EXPECT_EQ(player.tag, "Player");
        ExpectBody(player, "fightingOrgan");
        EXPECT_NE(player.GetComponent<HeadLookController>(), nullptr);
        EXPECT_TRUE(player.GetComponent<HeadLookController>()->head);
        auto* launcher = player.GetComponentInChildren<WeaponLauncher>();
        ASSERT_NE(launcher, nullptr);
        EXPECT_TRUE(launcher->isPlayer);
        ASSERT_EQ(launcher->GunCount(), 5);
        for (int i = 0; i < 5; ++i) {
            GunUnit* gun = launcher->Gun(i);
            ASSERT_NE(gun, nullptr);
            // Slot 0 must be the pistol and slots 1 to 4 must not be, so the order of the guns
            // matters.
            EXPECT_EQ(gun->isPistol, i == 0);
            EXPECT_FALSE(gun->isAIGun);
            EXPECT_TRUE(gun->bullet && gun->muzzlePoint && gun->soundGun);
            ASSERT_TRUE(gun->model);
            EXPECT_FALSE(gun->model->ActiveSelf());  // drawn by the game
        }
    }
    // One simulated second lets all the players drop the last 0.02 and come to rest before their
    // height is read.
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60);
    for (GameObject* p : engine.FindGameObjectsWithTag("Player")) {
        EXPECT_NEAR(p->transform().Position().y, 0, 0.05f) << p->name;
        // An up vector with y above 0.99 allows a lean of about 8 degrees at most.
        EXPECT_GT(p->transform().Up().y, 0.99f);
    }
}

TEST_F(Characters, EveryRoleHasPeopleAndTheArmedOnesCarryAnAIGun) {
    std::set<PedestrianRole> roles;
    for (const PedestrianTemplate& t : PedestrianTemplates::All()) {
        SCOPED_TRACE(t.prefab->Name());
        roles.insert(t.role);
        // Every human is placed at the same origin, which works only because the previous one is
        // destroyed at the end of each pass.
        GameObject& human = engine.Instantiate(*t.prefab, {0, 0, 0}, kIdentity);
        EXPECT_EQ(human.tag, "Human");
        ExpectBody(human, "EnemyfightingOrgan");
        EXPECT_NE(human.GetComponent<NavMeshAgent>(), nullptr);
        ASSERT_NE(human.GetComponent<StatusInGame>(), nullptr);
        EXPECT_EQ(human.GetComponent<StatusInGame>()->hp, 100);
        auto* launcher = human.GetComponentInChildren<WeaponLauncher>();
        // The comparison works both ways: an armed role without a launcher fails, and so does an
        // unarmed role with one.
        EXPECT_EQ(launcher != nullptr, PedestrianTemplates::IsArmed(t.role));
        if (launcher) {
            ASSERT_EQ(launcher->GunCount(), 1);
            EXPECT_TRUE(launcher->Gun(0)->isAIGun);
            EXPECT_TRUE(launcher->Gun(0)->model);
        }
        engine.Destroy(human);
        engine.RunFrame(1.0f / 60);
    }
    EXPECT_EQ(roles.size(), 5u);
    // Only counts are compared. Static policemen are the one role held outside the spawnable list,
    // so a template missing from both groups makes the sum too small.
    EXPECT_EQ(PedestrianTemplates::Spawnable().size() +
                  PedestrianTemplates::ForRole(PedestrianRole::PoliceManStatic).size(),
              PedestrianTemplates::All().size());
}

}  // namespace
}  // namespace hc
