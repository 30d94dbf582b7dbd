/*
 * Checks the static touch and click helpers by feeding fingers into the input service and reading
 * the answers after a frame. World points are turned into pixels to match an orthographic camera,
 * so a box can be touched by its world coordinates. The helpers keep their last status, phase and
 * position in static fields that outlive a test, which is why the constructor resets two of them.
 * The last tests cover sprite changes and the waiting coroutine.
 */
#include "PlayerFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIImage.h"
#include "player/MyUtility.h"

namespace hc::testing {
namespace {

class MyUtilityTest : public PlayerFixture {
  protected:
    MyUtilityTest() {
        MyUtility::status = false;
        MyUtility::vector2D_getPositonVector2 = {0, 0};
        GameObject& rig = AddCamera({0, 0, -10}, 0);
        auto* camera = rig.GetComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;  // 10 units over 720 pixels
        left = &Box("Left", {-3, 0}, 0);
        right = &Box("Right", {3, 0}, 0);
        // Covers the right box exactly, with a higher sorting order and another layer, so order
        // and mask each decide which of the two is hit.
        top = &Box("RightTop", {3, 0}, 5);
        top->gameObject().layer = 8;
        Frames(1);
    }
    BoxCollider2D& Box(const char* name, Vector2 at, int order) {
        GameObject& o = engine.CreateGameObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = {2, 2};
        box.sortingOrder = order;
        return box;
    }
    // Screen pixel of a world point on the camera's plane.
    static Vector2 Pixel(Vector2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

    BoxCollider2D* left = nullptr;
    BoxCollider2D* right = nullptr;
    BoxCollider2D* top = nullptr;
};

TEST_F(MyUtilityTest, OneFingerThatJustTouchedIsAClickOnTheColliderUnderIt) {
    input->TouchBegin(1, Pixel({-3, 0.5f}));
    Frames(1);
    EXPECT_TRUE(MyUtility::isTouched());
    EXPECT_TRUE(MyUtility::isTouchedDown());
    EXPECT_TRUE(MyUtility::isClicked_2D(left));
    // status repeats the answer of the latest isClicked_2D call that was given a collider, so it
    // is read before the next one.
    EXPECT_TRUE(MyUtility::status);
    EXPECT_FALSE(MyUtility::isClicked_2D(right));
    EXPECT_FALSE(MyUtility::status);
    EXPECT_EQ(MyUtility::isClicked_2D(), left);
    EXPECT_EQ(MyUtility::getTouched_Phase2D(0), TouchPhase::Began);
    EXPECT_TRUE(Vec::ApproxEqual(MyUtility::touchPosition(), {Pixel({-3, 0.5f}).x, Pixel({-3, 0.5f}).y, 0}));
    const Vector2 world = MyUtility::getPositionVector2();
    EXPECT_NEAR(world.x, -3, 1e-3);
    EXPECT_NEAR(world.y, 0.5f, 1e-3);

    // Held on: no longer a click, but still a touch.
    input->TouchMove(1, Pixel({-2.8f, 0.5f}));
    // The finger moved 0.2 units and is still over the left box, so the missing click comes from
    // the touch's phase, not from its place.
    Frames(1);
    EXPECT_TRUE(MyUtility::isTouched());
    EXPECT_FALSE(MyUtility::isTouchedDown());
    EXPECT_FALSE(MyUtility::isClicked_2D(left));
    EXPECT_EQ(MyUtility::isClicked_2D(), nullptr);
    EXPECT_TRUE(Vec::ApproxEqual(MyUtility::getPositionVector3(true),
                                 {Pixel({-2.8f, 0.5f}).x, Pixel({-2.8f, 0.5f}).y, 0}));
    EXPECT_TRUE(Vec::ApproxEqual(MyUtility::getPositionVector3(false), {0, 0, 0}));
    EXPECT_EQ(MyUtility::getTouched_Phase2D(0), TouchPhase::Moved);
    EXPECT_EQ(MyUtility::touchPhase, TouchPhase::Moved);
}

TEST_F(MyUtilityTest, TopmostColliderWinsAndLayersFilter) {
    input->TouchBegin(1, Pixel({3, 0}));
    Frames(1);
    EXPECT_EQ(MyUtility::isClicked_2D(), top);
    EXPECT_TRUE(MyUtility::isClicked_2D(top));
    // The right box lies under the finger too, but the top one hides it until a mask leaves layer
    // 8 out.
    EXPECT_FALSE(MyUtility::isClicked_2D(right));
    EXPECT_TRUE(MyUtility::isClicked_2D(right, 1 << 0));  // the top one is on layer 8
    EXPECT_FALSE(MyUtility::isClicked_2D(top, 1 << 0));
}

TEST_F(MyUtilityTest, TwoFingersAnswerNothingAndThePositionRepeats) {
    input->TouchBegin(1, Pixel({-3, 0}));
    Frames(1);
    const Vector2 last = MyUtility::getPositionVector2();
    input->TouchEnd(1, Pixel({-3, 0}));
    // Frames without a touch separate the two gestures, so the ended finger is not counted with
    // the two new ones.
    Frames(2);
    input->TouchBegin(2, Pixel({3, 1}));
    input->TouchBegin(3, Pixel({-3, 1}));
    Frames(1);
    EXPECT_FALSE(MyUtility::isTouched());
    EXPECT_FALSE(MyUtility::isTouchedDown());
    EXPECT_FALSE(MyUtility::isClicked_2D(left));
    EXPECT_EQ(MyUtility::isClicked_2D(), nullptr);
    EXPECT_TRUE(Vec::ApproxEqual(MyUtility::getPositionVector3(true), {0, 0, 0}));
    // With two fingers down this helper repeats its last stored position, while getPositionVector3
    // gives zero.
    EXPECT_EQ(MyUtility::getPositionVector2(), last);
    EXPECT_EQ(MyUtility::getDeltaPositionVector2(), (Vector2{0, 0}));
}

TEST_F(MyUtilityTest, ChangeSpriteShowsTheSpriteAtThatPath) {
    auto star = Texture::Create(8, 8, Color{1, 1, 0, 1});
    TextureLibrary::Register("Sprites/star", star);
    GameObject& picture = engine.CreateGameObject("Picture");
    auto& image = picture.AddComponent<UIImage>();
    auto& quad = picture.AddComponent<MeshRenderer>();
    EXPECT_TRUE(MyUtility::ChangeSprite(image, "Sprites/star"));
    EXPECT_EQ(image.sprite.name, "Sprites/star");
    EXPECT_EQ(image.sprite.width, 8);
    EXPECT_TRUE(MyUtility::ChangeSprite(quad, "Sprites/star"));
    EXPECT_EQ(quad.material().mainTexture, star);
    // An unknown path returns false and leaves the earlier sprite in place.
    EXPECT_FALSE(MyUtility::ChangeSprite(image, "Sprites/none"));
    EXPECT_EQ(image.sprite.name, "Sprites/star");
}

TEST_F(MyUtilityTest, WaitingLastsWholeSeconds) {
    // The renderer only serves as a component that can own the coroutine.
    auto& host = engine.CreateGameObject("Host").AddComponent<MeshRenderer>();
    ASSERT_TRUE(host.StartCoroutine(MyUtility::Waiting(2)));
    // 1.9 seconds are 114 frames and the next 0.2 are 12, so the wait has to end between 1.9 and
    // 2.1 seconds.
    RunSeconds(1.9);
    EXPECT_TRUE(engine.scheduler().HasSequences(host));
    RunSeconds(0.2);
    EXPECT_FALSE(engine.scheduler().HasSequences(host));
}

}  // namespace
}  // namespace hc::testing
