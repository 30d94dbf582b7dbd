/*
 * Checks which camera counts as the main one, the order cameras are listed in, and the conversions
 * between world, screen and viewport. The first fixture runs its tests twice, once for each engine
 * setup. The second builds a single camera at (10, 5, -20) and tests its projections; the expected
 * numbers rest on that position and on a picture of 1280 by 720.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace hc::test {
namespace {

class CameraTest : public RenderFixture, public testing::WithParamInterface<bool> {
  protected:
    // The parameter selects the engine setup, and both must give the same answers.
    void SetUp() override { UseEngine(GetParam()); }

    Camera& MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject& o = engine->CreateGameObject(name);
        o.tag = tag;
        return o.AddComponent<Camera>();
    }
};

// The main camera is the same with or without the render world's registry.
TEST_P(CameraTest, MainIsFirstActiveEnabledTaggedCameraInCreationOrder) {
    // With no camera at all the answer is null, not some fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("untagged");
    Camera& first = MakeCamera("first", "MainCamera");
    Camera& second = MakeCamera("second", "MainCamera");
    (void)untagged;
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Re-enabled later, it is still first by creation.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    // The component itself is still enabled; an inactive object is enough for it to be passed
    // over.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    // Only the tag changes, with no enable or disable step to announce it, so an answer remembered
    // from before would be stale.
    second.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_P(CameraTest, AllCamerasDrawInDepthThenCreationOrder) {
    Camera& a = MakeCamera("a");
    Camera& b = MakeCamera("b");
    Camera& c = MakeCamera("c");
    // a and c tie at depth 1 and fall back to creation order, while b at -1 goes first although it
    // was made second.
    a.depth = 1;
    b.depth = -1;
    c.depth = 1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
    b.SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&a, &c}));
}

// Bool() yields false and true, so each TEST_P above runs in both setups.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutWorld, CameraTest, testing::Bool());

class CameraProjectionTest : public RenderFixture {
  protected:
    // This initialiser runs while the fixture is being constructed, before SetUp, so engine must
    // already exist when RenderFixture's constructor ends.
    Camera& camera = [this]() -> Camera& {
        GameObject& o = engine->CreateGameObject("cam");
        o.transform().SetPosition({10, 5, -20});
        return o.AddComponent<Camera>();
    }();
};

TEST_F(CameraProjectionTest, ScreenAndWorldPointsRoundTripInBothProjections) {
    camera.transform().SetRotation(Rot::Euler(20, 35, 0));
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        camera.orthographicSize = 12;
        // x and y are pixels and z is the depth in front of the camera; the points cover the
        // centre, a corner and the right edge.
        for (const Vector3 screen : {Vector3{640, 360, 10}, Vector3{0, 0, 3}, Vector3{1280, 100, 50}}) {
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            const Vector3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2f) << ortho;
            EXPECT_NEAR(back.y, screen.y, 1e-2f) << ortho;
            EXPECT_NEAR(back.z, screen.z, 1e-3f) << ortho;
        }
    }
    // The screen centre at depth d lies d along the forward axis.
    camera.orthographic = false;
    const Vector3 centre = camera.ScreenToWorldPoint({640, 360, 7});
    EXPECT_TRUE(
        Vec::ApproxEqual(centre, camera.transform().Position() + camera.transform().Forward() * 7.0f));
}

TEST_F(CameraProjectionTest, PerspectiveEdgesFollowTheFieldOfView) {
    camera.fieldOfView = 90;
    // With 90 degrees the top edge at depth 4 is 4 above the axis; x spreads by the aspect.
    const Vector3 top = camera.ViewportToWorldPoint({0.5f, 1, 4});
    // The camera stands at x = 10 and y = 5, so its own position is taken off before comparing.
    // Half the height is 4 * tan(45 degrees) = 4, and half the width 4 * 1280 / 720, about 7.11.
    EXPECT_NEAR(top.y - 5, 4, 1e-4f);
    const Vector3 right = camera.ViewportToWorldPoint({1, 0.5f, 4});
    EXPECT_NEAR(right.x - 10, 4 * 1280.0f / 720.0f, 1e-3f);
}

TEST_F(CameraProjectionTest, NegativeOrthographicSizeShowsThePictureTurnedHalfATurn) {
    camera.orthographic = true;
    camera.orthographicSize = 10;
    const Vector3 rightUp = camera.transform().Position() + Vector3{4, 3, 5};
    // At size 10 the picture is 20 high and about 35.56 wide, so the point lands near (0.6125,
    // 0.65); at size -10 it lands near (0.3875, 0.35).
    const Vector3 normal = camera.WorldToViewportPoint(rightUp);
    camera.orthographicSize = -10;
    const Vector3 turned = camera.WorldToViewportPoint(rightUp);
    EXPECT_GT(normal.x, 0.5f);
    EXPECT_GT(normal.y, 0.5f);
    EXPECT_NEAR(turned.x, 1 - normal.x, 1e-5f);
    EXPECT_NEAR(turned.y, 1 - normal.y, 1e-5f);
    // Same visible extent, so a negative size round-trips too.
    const Vector3 world = camera.ScreenToWorldPoint({100, 600, 5});
    const Vector3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 600, 1e-2f);
}

TEST_F(CameraProjectionTest, FrustumTestTellsBoxesEntirelyOutside) {
    camera.farClipPlane = 100;
    const Vector3 p = camera.transform().Position();
    struct Case {
        Vector3 offset, extents;
        bool outside;
    };
    // Offsets start at the camera, which looks along +z here, and extents are half sizes. The
    // straddling box spans depths 97 to 101, the wide one begins at x = 5, and the last ends at
    // depth 0.15, so the near plane must not be closer than that.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, false},               // straight ahead
        {{0, 0, -10}, {1, 1, 1}, true},               // behind
        {{0, 0, 150}, {1, 1, 1}, true},               // past the far plane
        {{0, 0, 99}, {0.5f, 0.5f, 2}, false},         // straddles the far plane
        {{40, 0, 10}, {1, 1, 1}, true},               // far off to the right
        {{40, 0, 10}, {35, 1, 1}, false},             // wide enough to reach into view
        {{0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}, true},  // before the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera.IsOutsideFrustum(Bounds{p + c.offset, c.extents}), c.outside)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
}

TEST_F(CameraProjectionTest, PixelRectFollowsTheViewportAndTargetTexture) {
    // The rect is in fractions of the target: 0.5 * 1280 = 640 and 0.5 * 720 = 360.
    camera.rect = Rect{0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(camera.pixelRect(), (Rect{640, 0, 640, 360}));
    EXPECT_EQ(camera.pixelWidth(), 640);
    // From here the texture's size replaces the window's, giving an aspect of 256 / 128 = 2.
    camera.targetTexture = RenderTexture::Create(256, 128);
    camera.rect = Rect{0, 0, 1, 1};
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // The middle of the texture, where the ray has to follow the forward axis.
    const Ray ray = camera.ScreenPointToRay({128, 64});
    EXPECT_TRUE(Vec::ApproxEqual(ray.direction, camera.transform().Forward()));
}

}  // namespace
}  // namespace hc::test
