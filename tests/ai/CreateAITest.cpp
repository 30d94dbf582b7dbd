// The population around the player: one newcomer per interval up to the cap, never where the
// camera looks or near or beyond the edge of the remover's reach, and far ones removed with their count given back once.
#include <gtest/gtest.h>

#include <vector>

#include "PopulationFixture.h"
#include "ai/CreateAI.h"
#include "ai/FarObjectRemover.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace hc::testing {
namespace {

class CreateAITest : public PopulationFixture {
  protected:
    AIContoller& Population(int cap, Vector3 playerAt = {0, 0, 0}) {
        AIContoller& manager = AddManager(playerAt);
        manager.maxHumans = cap;
        manager.humanTemplates = {Bystander()};
        creator = &engine.CreateGameObject("Creator").AddComponent<CreateAI>();
        return manager;
    }
    std::vector<GameObject*> Live() const { return engine.FindGameObjectsWithTag("Human"); }

    // A main camera at `at` looking down (pitch 90) or up (pitch -90).
    Camera& AddCamera(Vector3 at, float pitch) {
        GameObject& rig = engine.CreateGameObject("Main Camera");
        rig.tag = "MainCamera";
        rig.transform().SetPositionAndRotation(at, Rot::Euler(pitch, 0, 0));
        auto& camera = rig.AddComponent<Camera>();
        camera.farClipPlane = 1000;
        return camera;
    }

    CreateAI* creator = nullptr;
};

TEST_F(CreateAITest, OneNewcomerPerIntervalUpToTheCapOnTheMesh) {
    AIContoller& manager = Population(3);
    int most = 0;
    std::vector<float> counts;
    for (int second = 0; second < 12; ++second) {
        Seconds(1);
        most = std::max(most, manager.currentHumans);
        counts.push_back(static_cast<float>(manager.currentHumans));
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(manager.currentHumans, 3);
    // The first comes at once, the next two 2 s apart.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[4], 3);
    const std::vector<GameObject*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    for (GameObject* person : live) {
        const Vector3 p = person->transform().Position();
        EXPECT_LE(std::abs(p.x), kHalf + 0.5f);
        EXPECT_LE(std::abs(p.z), kHalf + 0.5f);
        EXPECT_NEAR(p.y, 0, 0.5f);
        const FarObjectRemover* remover = person->GetComponent<FarObjectRemover>();
        ASSERT_NE(remover, nullptr);
        EXPECT_TRUE(remover->human);
        EXPECT_FALSE(remover->vehicle);
        EXPECT_EQ(remover->myRoot.Get(), person);
    }
}

TEST_F(CreateAITest, ADeathLetsTheNextNewcomerInAtTheCap) {
    AIContoller& manager = Population(2);
    Seconds(5);
    ASSERT_EQ(manager.currentHumans, 2);
    Seconds(4);
    EXPECT_EQ(Live().size(), 2u);
    Live().front()->GetComponent<AICharacterControl>()->Dead();
    EXPECT_EQ(manager.currentHumans, 1);
    Seconds(2.2f);
    EXPECT_EQ(manager.currentHumans, 2);
    EXPECT_EQ(Live().size(), 3u);  // the body lies until its removal
    Seconds(10);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(CreateAITest, NobodyAppearsWhereTheCameraLooks) {
    AIContoller& manager = Population(4);
    Camera& camera = AddCamera({0, 400, 0}, 90);  // the whole square in sight
    Seconds(8);
    EXPECT_EQ(manager.currentHumans, 0);
    camera.transform().SetRotation(Rot::Euler(-90, 0, 0));  // the sky
    Seconds(8);
    EXPECT_EQ(manager.currentHumans, 4);
}

TEST_F(CreateAITest, NobodyAppearsWhereTheRemoverWouldTakeThemAway) {
    AIContoller& manager = Population(4, {1000, 0, 0});
    Seconds(8);
    EXPECT_EQ(manager.currentHumans, 0);
    EXPECT_TRUE(Live().empty());
}

TEST_F(CreateAITest, NobodyAppearsAtTheEdgeOfTheRemoversReach) {
    // The nearest side of the square is 140 from the player: inside the reach, but a newcomer there
    // would be taken away after a few steps.
    AIContoller& manager = Population(4, {kHalf + 140, 0, 0});
    Seconds(8);
    EXPECT_EQ(manager.currentHumans, 0);
}

TEST_F(CreateAITest, SwitchedOffOrWithoutTemplatesCreatesNothing) {
    AIContoller& manager = Population(4);
    creator->createHumans = false;
    Seconds(3);
    EXPECT_EQ(manager.currentHumans, 0);
    creator->createHumans = true;
    manager.humanTemplates.clear();
    Seconds(3);
    EXPECT_EQ(manager.currentHumans, 0);
}

class FarObjectRemoverTest : public PopulationFixture {};

TEST_F(FarObjectRemoverTest, FarPeopleGoAndOnlyTheLivingGiveTheirCountBack) {
    AIContoller& manager = AddManager();
    manager.currentHumans = 3;
    struct Case {
        const char* name;
        bool dead;
        bool staticMan;
        float x;
        bool removed;
        int countAfter;
    };
    // One case at a time, in order: the count carries over.
    const Case cases[] = {
        {"near", false, false, 149, false, 3},
        {"far", false, false, 151, true, 2},
        {"far and dead", true, false, 151, true, 2},
        {"far but posted", false, true, 500, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AICharacterControl& brain = AddPerson(CharacterAction::Other, {0, 0, 0}, c.name);
        GameObject& person = brain.gameObject();
        auto& remover = person.AddComponent<FarObjectRemover>();
        remover.myRoot = person;
        remover.human = true;
        remover.isStaticMan = c.staticMan;
        Frames(1);
        if (c.dead) engine.Destroy(brain);  // as the death leaves the body: no brain
        Frames(1);
        person.transform().SetPosition({c.x, 0, 0});
        Frames(2);
        EXPECT_EQ(engine.Find(c.name) == nullptr, c.removed);
        EXPECT_EQ(manager.currentHumans, c.countAfter);
    }
}

TEST_F(FarObjectRemoverTest, WithoutThePlayerNothingIsRemoved) {
    AIContoller& manager = AddManager();
    manager.player = nullptr;
    manager.currentHumans = 1;
    AICharacterControl& brain = AddPerson(CharacterAction::Other, {400, 0, 0}, "Far");
    auto& remover = brain.gameObject().AddComponent<FarObjectRemover>();
    remover.myRoot = brain.gameObject();
    remover.human = true;
    Frames(3);
    EXPECT_NE(engine.Find("Far"), nullptr);
    EXPECT_EQ(manager.currentHumans, 1);
}

}  // namespace
}  // namespace hc::testing
