/*
 * Checks when a template's build function runs and when the creation steps of the objects it built
 * follow. A copy is built first, then placed at the requested pose, and only then awakened. The
 * builders write into the same fixture trace as the probes, so one list shows building and
 * creation steps in their relative order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Mathf.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class TemplateTest : public EngineFixture {};

// A field a scene or template sets between creation and the creation step.
class Spawner : public Component {
  public:
    int ammo = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that saw the default ammo
    // of 0.
    int ammoSeenAtAwake = -1;
    Vector3 positionSeenAtAwake{};
    void Awake() override {
        ammoSeenAtAwake = ammo;
        positionSeenAtAwake = transform().Position();
    }
};

TEST_F(TemplateTest, CopyIsPlacedAndFilledBeforeItsCreationStepsRun) {
    auto prefab = MakeTemplate("Gun", [&](Engine& e) -> GameObject& {
        GameObject& root = e.CreateGameObject("Gun");
        root.AddComponent<Spawner>().ammo = 30;
        GameObject& muzzle = e.CreateGameObject("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition({0, 0, 1});
        muzzle.AddComponent<Probe>(trace, "muzzle");
        trace.push_back("built");  // nothing has run before this point
        return root;
    });
    EXPECT_EQ(prefab->Name(), "Gun");
    GameObject& copy = engine.Instantiate(*prefab, {1, 2, 3}, Rot::Euler(0, 90, 0));
    EXPECT_TRUE(copy.ActiveInHierarchy());
    const Spawner& spawner = *copy.GetComponent<Spawner>();
    EXPECT_EQ(spawner.ammoSeenAtAwake, 30);
    EXPECT_TRUE(VecNear(spawner.positionSeenAtAwake, {1, 2, 3}));
    // The yaw of 90 turns the muzzle's local (0, 0, 1) into (1, 0, 0); adding the root's (1, 2, 3)
    // gives (2, 2, 3).
    EXPECT_TRUE(VecNear(copy.transform().GetChild(0)->Position(), {2, 2, 3}));
    EXPECT_THAT(trace, ElementsAre("built", "muzzle.Awake", "muzzle.OnEnable"));

    GameObject& second = engine.Instantiate(*prefab);
    EXPECT_NE(&second, &copy);
    EXPECT_TRUE(VecNear(second.transform().Position(), Vec::kZero));
}

TEST_F(TemplateTest, NestedCopiesWaitForTheOutermostBuild) {
    auto wheel = MakeTemplate("Wheel", [&](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Wheel");
        o.AddComponent<Probe>(trace, "wheel");
        return o;
    });
    auto car = MakeTemplate("Car", [&](Engine& e) -> GameObject& {
        GameObject& root = e.CreateGameObject("Car");
        root.AddComponent<Probe>(trace, "car");
        // This runs inside the car's own build, so the wheel's creation steps have to wait for the
        // outer builder to return. Otherwise "wheel.Awake" would come before "car built" in the
        // trace.
        e.Instantiate(*wheel).transform().SetParent(&root.transform());
        trace.push_back("car built");
        return root;
    });
    GameObject& copy = engine.Instantiate(*car);
    EXPECT_EQ(copy.transform().ChildCount(), 1);
    EXPECT_THAT(trace,
                ElementsAre("car built", "car.Awake", "car.OnEnable", "wheel.Awake", "wheel.OnEnable"));
}

}  // namespace
}  // namespace hc::test
