// Cached world poses, change counts, change lists and the static flag.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/TransformChangeList.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Mathf.h"

namespace hc::test {
namespace {

// The world matrix composed from the local poses up the chain, without any cache.
glm::mat4 ChainMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? ChainMatrix(*t.Parent()) * local : local;
}

Quaternion ChainRotation(const Transform& t) {
    return t.Parent() ? ChainRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

testing::AssertionResult MatchesChain(const Transform& t) {
    const glm::mat4 m = ChainMatrix(t);
    const Vector3 probe{0.5f, -2, 3};
    if (!VecNear(t.Position(), Vector3(m[3]), 1e-4f)) return VecNear(t.Position(), Vector3(m[3]), 1e-4f);
    if (!VecNear(t.TransformPoint(probe), Vector3(m * Vector4(probe, 1)), 1e-4f)) {
        return testing::AssertionFailure() << "point " << Show(t.TransformPoint(probe));
    }
    if (!SameRotation(t.Rotation(), ChainRotation(t))) return SameRotation(t.Rotation(), ChainRotation(t));
    if (!VecNear(t.InverseTransformPoint(Vector3(m * Vector4(probe, 1))), probe, 1e-3f)) {
        return testing::AssertionFailure() << "inverse point";
    }
    return testing::AssertionSuccess();
}

std::vector<int> Drain(TransformChangeList& list) {
    std::vector<int> out;
    list.Drain([&](int slot) { out.push_back(slot); });
    return out;
}

class TransformChangeTest : public EngineFixture {
  protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformChangeTest, WritesAboveMoveTheCachedPosesBelow) {
    Transform& root = Make("root");
    Transform& arm = Make("arm", &root);
    Transform& hand = Make("hand", &arm);
    Transform& other = Make("other");
    other.SetPosition({-3, 2, 8});
    arm.SetLocalPosition({0, 1, 2});
    hand.SetLocalPosition({1, 0, 0});
    hand.SetLocalEulerAngles({0, 0, 30});

    const struct {
        const char* write;
        std::function<void()> apply;
    } writes[] = {
        {"root local position",
         [&] {
             root.SetLocalPosition({4, 0, -1});
         }},
        {"root rotation",
         [&] {
             root.SetEulerAngles({10, 70, 0});
         }},
        {"root scale",
         [&] {
             root.SetLocalScale({2, 1, 0.5f});
         }},
        {"arm world position",
         [&] {
             arm.SetPosition({3, 3, 3});
         }},
        {"arm turned",
         [&] {
             arm.Rotate({0, 45, 0});
         }},
        {"arm reparented, keeping its pose", [&] { arm.SetParent(&other); }},
        {"new parent moved",
         [&] {
             other.TranslateWorld({0, 5, 0});
         }},
        {"arm reparented, keeping its local pose", [&] { arm.SetParent(&root, false); }},
        {"root moved and turned",
         [&] {
             root.SetPositionAndRotation({1, 2, 3}, Rot::Euler(0, -30, 0));
         }},
    };
    for (const auto& w : writes) {
        // Read first, so the next write has fresh caches to invalidate.
        ASSERT_TRUE(MatchesChain(hand));
        const auto before = hand.ChangeCount();
        w.apply();
        EXPECT_TRUE(MatchesChain(arm)) << w.write;
        EXPECT_TRUE(MatchesChain(hand)) << w.write;
        EXPECT_GT(hand.ChangeCount(), before) << w.write;
        EXPECT_TRUE(VecNear(hand.LossyScale(), arm.LossyScale() * hand.LocalScale())) << w.write;
    }
    const auto settled = hand.ChangeCount();
    other.SetPosition({0, 0, 0});  // not an ancestor any more
    EXPECT_EQ(hand.ChangeCount(), settled);
}

TEST_F(TransformChangeTest, AWatchedTransformIsReportedOnceHoweverOftenItMoved) {
    Transform& car = Make("car");
    Transform& wheel = Make("wheel", &car);
    Transform& hub = Make("hub", &wheel);
    Transform& tree = Make("tree");
    TransformChangeList list;
    list.Watch(hub, 3);
    list.Watch(tree, 7);
    EXPECT_EQ(Drain(list), (std::vector<int>{3, 7}));  // a fresh watch counts as moved
    EXPECT_TRUE(Drain(list).empty());

    hub.SetLocalPosition({0, 1, 0});
    car.SetPosition({5, 0, 0});
    wheel.SetLocalEulerAngles({0, 30, 0});
    car.SetPosition({6, 0, 0});  // nothing read the poses in between
    EXPECT_EQ(Drain(list), (std::vector<int>{3}));
    car.SetPosition({7, 0, 0});  // the subtree is still stale: the watch below is still found
    EXPECT_EQ(Drain(list), (std::vector<int>{3}));

    {
        TransformChangeList::Muted quiet(list);
        hub.SetLocalPosition({0, 2, 0});  // the list's own write is no news to it
        EXPECT_TRUE(Drain(list).empty());
        wheel.SetLocalPosition({1, 0, 0});  // but what it carries along is
    }
    EXPECT_EQ(Drain(list), (std::vector<int>{3}));

    Transform& trailer = Make("trailer");
    hub.SetParent(&trailer);
    EXPECT_EQ(Drain(list), (std::vector<int>{3}));
    car.SetPosition({0, 0, 0});  // no longer above the hub
    EXPECT_TRUE(Drain(list).empty());
    trailer.SetPosition({0, 0, 9});
    tree.SetLocalScale({2, 2, 2});
    EXPECT_EQ(Drain(list), (std::vector<int>{3, 7}));

    list.Unwatch(7);
    tree.SetPosition({1, 1, 1});
    EXPECT_TRUE(Drain(list).empty());
}

// An animated skeleton is written bone by bone, and several times a frame: each list still hears of
// every watched bone below a write, whichever list drained in between.
TEST_F(TransformChangeTest, EachListHearsOfEveryMoveWhicheverListDrainedInBetween) {
    Transform& hips = Make("hips");
    Transform& spine = Make("spine", &hips);
    Transform& head = Make("head", &spine);
    TransformChangeList a, b;
    a.Watch(head, 0);
    b.Watch(head, 0);
    b.Watch(spine, 1);
    Drain(a);
    Drain(b);

    hips.SetPosition({1, 0, 0});
    spine.SetLocalEulerAngles({0, 20, 0});
    hips.SetPosition({2, 0, 0});
    EXPECT_EQ(Drain(a), (std::vector<int>{0}));
    hips.SetPosition({3, 0, 0});  // a drained since: it hears again; b's slots are still queued
    spine.SetLocalEulerAngles({0, 25, 0});
    EXPECT_EQ(Drain(a), (std::vector<int>{0}));
    EXPECT_EQ(Drain(b), (std::vector<int>{1, 0}));

    head.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(Drain(b), (std::vector<int>{0}));
    {
        TransformChangeList::Muted quiet(b);
        spine.SetLocalPosition({0, 0.1f, 0});  // b's own write: only what it carries is news to b
        hips.SetPosition({4, 0, 0});           // a write above: news to b, already queued in a
    }
    EXPECT_EQ(Drain(a), (std::vector<int>{0}));
    EXPECT_EQ(Drain(b), (std::vector<int>{0, 1}));
    spine.SetLocalPosition({0, 0.2f, 0});
    EXPECT_EQ(Drain(b), (std::vector<int>{1, 0}));
}

TEST_F(TransformChangeTest, ADestroyedTransformLeavesItsWatchers) {
    GameObject& car = engine.CreateGameObject("car");
    GameObject& wheel = engine.CreateGameObject("wheel", &car.transform());
    Transform& garage = Make("garage");
    car.transform().SetParent(&garage);
    TransformChangeList list;
    list.Watch(wheel.transform(), 0);
    list.Watch(garage, 1);
    Drain(list);

    car.transform().SetPosition({1, 0, 0});  // moved, then destroyed before the drain
    engine.Destroy(car);
    Frames(1);
    EXPECT_FALSE(list.IsWatching(0));
    garage.SetPosition({2, 0, 0});
    EXPECT_EQ(Drain(list), (std::vector<int>{1}));

    // A list that goes first leaves its transforms without dangling watches.
    {
        TransformChangeList shortLived;
        shortLived.Watch(garage, 0);
    }
    garage.SetPosition({3, 0, 0});
    EXPECT_EQ(Drain(list), (std::vector<int>{1}));
}

TEST_F(TransformChangeTest, AStaticObjectMovedAfterItsBuildWarnsOnceAndStillMoves) {
    engine.BeginBuild();
    GameObject& building = engine.CreateGameObject("Tower");
    Transform& sign = Make("sign", &building.transform());
    building.transform().SetStatic(true);
    building.transform().SetPosition({10, 0, 0});  // placing it while it is built is what static allows
    engine.EndBuild();
    EXPECT_TRUE(building.transform().IsStatic());
    EXPECT_TRUE(log.Entries().empty());

    building.transform().SetPosition({20, 0, 0});
    building.transform().SetPosition({30, 0, 0});
    EXPECT_TRUE(VecNear(sign.Position(), {30, 0, 0}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].text.find("Tower"), std::string::npos);
}

}  // namespace
}  // namespace hc::test
