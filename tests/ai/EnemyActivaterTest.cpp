// A police post's activator: the player walking into its volume arms its officers, who then hunt;
// anything else passing through arms nobody.
#include <gtest/gtest.h>

#include "PopulationFixture.h"
#include "ai/EnemyActivater.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hc::testing {
namespace {

// Builds trigger volumes and tagged kinematic walkers, moves the walkers in and out through their
// rigid bodies, and checks which officers in a volume's group have been armed. Frames must run
// after each move, since the entry is noticed by the simulation and not by the call that moves the
// body.
class EnemyActivaterTest : public PopulationFixture {
  protected:
    EnemyActivater& AddVolume(Vector3 at) {
        GameObject& volume = engine.CreateGameObject("Activator");
        volume.transform().SetPosition(at);
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {6, 3, 6};
        // Half the height of 3, so the volume stands on the ground from y = 0 to 3 and reaches 3
        // to each side of its position.
        box.center = {0, 1.5f, 0};
        return volume.AddComponent<EnemyActivater>();
    }
    // A body tagged `tag` that walks in when moved.
    GameObject& AddWalker(const std::string& tag, Vector3 at) {
        GameObject& walker = engine.CreateGameObject(tag + " walker");
        walker.tag = tag;
        walker.transform().SetPosition(at);
        auto& capsule = walker.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        auto& body = walker.AddComponent<Rigidbody>();
        // Kinematic, so neither gravity nor contacts shift it and it stays where the test puts it.
        body.isKinematic = true;
        return walker;
    }
    // Needs a walker with a Rigidbody, as AddWalker makes them; the result is not checked.
    static void MoveTo(GameObject& walker, Vector3 to) { walker.GetComponent<Rigidbody>()->MovePosition(to); }
};

TEST_F(EnemyActivaterTest, OnlyThePlayerWalkingInArmsTheWholeGroup) {
    AICharacterControl& first = AddPerson(CharacterAction::PoliceManStatic, {20, 0, 0}, "first");
    AICharacterControl& second = AddPerson(CharacterAction::PoliceManStatic, {22, 0, 0}, "second");
    EnemyActivater& volume = AddVolume({0, 0, 0});
    volume.nearObjController = {first, second};
    GameObject& car = AddWalker("Vehicle", {0, 0, -20});
    GameObject& bystander = AddWalker("Human", {0, 0, 20});
    GameObject& player = AddWalker("Player", {-20, 0, 0});
    // All three walkers start 20 away, well outside the volume, so the later moves are real
    // entries.
    Frames(3);

    MoveTo(car, {0, 0, 0});
    MoveTo(bystander, {1, 0, 1});
    Frames(5);
    // Both bodies are now inside the volume, so only their tags can explain why nobody is armed.
    EXPECT_FALSE(first.activeEnemy);
    EXPECT_FALSE(second.activeEnemy);

    MoveTo(player, {-1, 0, 0});
    Frames(3);
    EXPECT_TRUE(first.activeEnemy);
    EXPECT_TRUE(second.activeEnemy);

    // Arming is one-way: leaving changes nothing.
    MoveTo(player, {-20, 0, 0});
    Frames(3);
    EXPECT_TRUE(first.activeEnemy);
}

TEST_F(EnemyActivaterTest, AnEmptyOrEmptiedGroupIgnoresThePlayer) {
    EnemyActivater& empty = AddVolume({0, 0, 0});
    AICharacterControl& gone = AddPerson(CharacterAction::PoliceManStatic, {30, 0, 0}, "gone");
    // Ten further along z, this volume covers z = 7 to 13 and the first one -3 to 3, so the player
    // enters them one after the other.
    EnemyActivater& emptied = AddVolume({0, 0, 10});
    emptied.nearObjController = {gone};
    // Destroyed after it was put in the group, which leaves an entry with nobody behind it.
    engine.Destroy(gone.gameObject());
    GameObject& player = AddWalker("Player", {-20, 0, 0});
    Frames(3);
    MoveTo(player, {0, 0, 0});
    Frames(3);
    MoveTo(player, {0, 0, 10});
    Frames(3);
    EXPECT_TRUE(empty.nearObjController.empty());
    // The dead entry keeps its place but tests false; walking in neither removes it nor trips over
    // it.
    ASSERT_EQ(emptied.nearObjController.size(), 1u);
    EXPECT_FALSE(emptied.nearObjController.front());
}

}  // namespace
}  // namespace hc::testing
