/*
 * Checks poses as plain data, with no engine or frames involved. A pose maps joint names to a
 * rotation and an optional offset; the tests blend two poses, sample a keyed clip and lay one pose
 * over another. Results are read back as bend angles about x, so each expected value is a simple
 * linear mix of degrees.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AnimRig.h"

namespace hc::test {
namespace {

// Bends about x only, so that BendOf can read the angle back as one number and blends stay linear
// in degrees.
Pose Bent(const char* joint, float degrees) {
    Pose p;
    p.SetEuler(joint, Vector3{degrees, 0, 0});
    return p;
}

TEST(PoseTest, BlendTreatsAMissingJointAsRestAndMixesOffsets) {
    Pose a = Bent("head", 40);
    a.Set("hips", kIdentity, Vector3{0, 0.2f, 0});
    const Pose b = Bent("spine", 60);
    Pose out;
    // The result holds the joints of both inputs, and the missing side counts as no rotation and
    // no offset. With weight 0.25 towards b, head is 40 * 0.75 = 30, spine 60 * 0.25 = 15 and the
    // hips offset 0.2 * 0.75 = 0.15.
    Pose::Blend(a, b, 0.25f, out);
    ASSERT_EQ(out.Joints().size(), 3u);
    EXPECT_NEAR(BendOf(out.Find("head")->rotation), 30.0f, 1e-3f);
    EXPECT_NEAR(BendOf(out.Find("spine")->rotation), 15.0f, 1e-3f);
    ASSERT_TRUE(out.Find("hips")->hasOffset);
    EXPECT_NEAR(out.Find("hips")->offset.y, 0.15f, 1e-6f);
    EXPECT_FALSE(out.Find("head")->hasOffset);
}

TEST(PoseTest, BlendPairsJointsByNameWhateverTheirPlace) {
    Pose a = Bent("head", 40);
    a.SetEuler("spine", Vector3{0, 0, 0});
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> b;
    };
    const Case cases[] = {
        {"same order, one more", {{"head", 20}, {"spine", 60}, {"upperArm.L", 90}}},
        {"other order, one more", {{"spine", 60}, {"head", 20}, {"upperArm.L", 90}}},
    };
    // Both orders must give the same angles: head 40 + (20 - 40) * 0.25 = 35, spine 60 * 0.25 =
    // 15, and the arm that only b has 90 * 0.25 = 22.5.
    for (const Case& c : cases) {
        Pose b;
        for (auto [joint, degrees] : c.b) b.SetEuler(joint, Vector3{degrees, 0, 0});
        Pose out;
        Pose::Blend(a, b, 0.25f, out);
        ASSERT_EQ(out.Joints().size(), 3u) << c.what;
        EXPECT_NEAR(BendOf(out.Find("head")->rotation), 35.0f, 1e-3f) << c.what;
        EXPECT_NEAR(BendOf(out.Find("spine")->rotation), 15.0f, 1e-3f) << c.what;
        EXPECT_NEAR(BendOf(out.Find("upperArm.L")->rotation), 22.5f, 1e-3f) << c.what;
    }
}

TEST(PoseTest, KeyedClipInterpolatesBetweenKeysAndHoldsOutsideThem) {
    // The later key is passed first, so the clip has to put its keys in phase order. Phase 0.625
    // is then (0.625 - 0.25) / 0.5 = 0.75 of the way, or 67.5 degrees.
    const PoseClip clip = PoseClip::FromKeys({{0.75f, Bent("spine", 90)}, {0.25f, Bent("spine", 0)}});
    Pose out;
    struct Case {
        float phase, degrees;
    } cases[] = {{0, 0}, {0.25f, 0}, {0.5f, 45}, {0.625f, 67.5f}, {0.75f, 90}, {1, 90}};
    for (const Case& k : cases) {
        clip.Sample(k.phase, out);
        EXPECT_NEAR(BendOf(out.Find("spine")->rotation), k.degrees, 1e-3f) << "phase " << k.phase;
    }
    // The output still holds the last sampled pose here; a clip without keys must clear it rather
    // than leave it.
    PoseClip().Sample(0.5f, out);
    EXPECT_TRUE(out.Empty());
}

TEST(PoseTest, OverlayOnlyTouchesMaskedJointsItPoses) {
    Pose base = Bent("spine", 10);
    base.SetEuler("head", Vector3{20, 0, 0});
    Pose over = Bent("head", 60);
    over.SetEuler("upperArm.R", Vector3{90, 0, 0});
    Pose masked = base;
    masked.Overlay(over, 1, {"upperArm.R"});
    EXPECT_NEAR(BendOf(masked.Find("head")->rotation), 20.0f, 1e-3f);
    EXPECT_NEAR(BendOf(masked.Find("upperArm.R")->rotation), 90.0f, 1e-3f);
    // An empty mask means every joint, not none. At half weight head goes from 20 halfway to 60,
    // and the arm, absent from the base, from rest halfway to 90; spine is not in the overlay and
    // keeps its 10.
    base.Overlay(over, 0.5f, {});
    EXPECT_NEAR(BendOf(base.Find("spine")->rotation), 10.0f, 1e-3f);
    EXPECT_NEAR(BendOf(base.Find("head")->rotation), 40.0f, 1e-3f);
    EXPECT_NEAR(BendOf(base.Find("upperArm.R")->rotation), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace hc::test
