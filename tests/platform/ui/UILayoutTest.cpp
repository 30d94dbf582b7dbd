/*
 * Checks how rectangles turn into screen positions and draw items. Objects hang under a canvas
 * designed for 1280 x 720, and the tests change anchors, scale, rotation or screen size and
 * compare the resulting corners. ScreenCorners works from the bottom-left of the screen, while
 * DrawList gives top-left based pixels, so expected y values differ between the two. Corner 0 is
 * the bottom-left and corner 2 the top-right in the unrotated cases.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"
#include "platform/ui/UIText.h"

namespace hc {
namespace {

// Scaling and rotation leave small float errors, so a thousandth of a pixel is allowed on each
// axis.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct UILayoutTest : testing::Test {
    test::UITestScene scene;
};

TEST_F(UILayoutTest, AnchorsPivotAndCanvasScale) {
    // Created directly instead of with Element, because Place would lay out the rectangle and this
    // test sets anchor and pivot itself.
    GameObject& coins = scene.engine.CreateGameObject("coins", &scene.canvasObject.transform());
    auto& rect = coins.AddComponent<UIRect>();
    rect.SetAnchor({1, 1});
    rect.pivot = {1, 1};
    // Anchor and pivot are both the top-right corner, so at 1280 x 720 that corner sits at (1270,
    // 710) and the 100 x 50 size reaches back to (1170, 660).
    rect.anchoredPosition = {-10, -10};
    rect.sizeDelta = {100, 50};
    // Blending evenly in log space is the geometric mean: sqrt(0.5 * 1) = 0.7071. A plain average
    // would give 0.75.
    const float s = 0.70710678f;  // half as wide, as tall: the log-space blend of 0.5 and 1
    struct Case {
        int w, h;
        Vector2 bottomLeft, topRight;
    };
    const Case cases[] = {
        {1280, 720, {1170, 660}, {1270, 710}},
        {2560, 1440, {2340, 1320}, {2540, 1420}},
        {640, 720, {640 - 110 * s, 720 - 60 * s}, {640 - 10 * s, 720 - 10 * s}},
    };
    for (const Case& c : cases) {
        // The corners are read with no frame in between, so the new size must count at once.
        scene.input.SetScreenSize(c.w, c.h);
        const auto corners = rect.ScreenCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.topRight);
    }
}

TEST_F(UILayoutTest, StretchedChildFollowsItsParent) {
    GameObject& panel = scene.Element("panel", {100, 100, 200, 100});
    GameObject& inner = scene.engine.CreateGameObject("inner", &panel.transform());
    auto& rect = inner.AddComponent<UIRect>();
    rect.Stretch();
    // With stretched anchors this is relative to the parent: 20 less in all, 10 on each side. The
    // panel's 100 to 300 by 100 to 200 becomes 110 to 290 by 110 to 190.
    rect.sizeDelta = {-20, -20};
    const auto corners = rect.ScreenCorners();
    ExpectNear(corners[0], {110, 110});
    ExpectNear(corners[2], {290, 190});
    EXPECT_TRUE(rect.ContainsScreenPoint({111, 189}));
    // Inside the panel but left of the inset child, so this tells the two rectangles apart.
    EXPECT_FALSE(rect.ContainsScreenPoint({105, 150}));
}

TEST_F(UILayoutTest, RotationAndScaleComeFromTheTransform) {
    GameObject& needle = scene.engine.CreateGameObject("needle", &scene.canvasObject.transform());
    auto& rect = needle.AddComponent<UIRect>();
    // The needle turns about the middle of its lower edge, which lies at the canvas centre (640,
    // 360). Its tip, 100 up, lands at (740, 360) after the turn.
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {10, 100};
    needle.AddComponent<UIImage>();
    needle.transform().SetLocalEulerAngles({0, 0, -90});  // clockwise: pointing up becomes pointing right
    ExpectNear(rect.LocalToScreen().Apply({0, 100}), {740, 360});
    const auto items = scene.ui.DrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].rotation, -90.0f, 1e-3f);

    GameObject& bar = scene.Element("barShiftGUI", {0, 0, 200, 10});
    // Local scale shrinks the drawn width to 200 * 0.25 = 50 while the rectangle's own size stays
    // 200.
    bar.transform().SetLocalScale({0.25f, 1, 1});
    const auto corners = bar.GetComponent<UIRect>()->ScreenCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 50.0f, 1e-3f);
}

TEST_F(UILayoutTest, DrawListInOrderWithResolvedItems) {
    // Created first but sorted above the HUD.
    GameObject& overlayCanvas = scene.engine.CreateGameObject("Overlay");
    overlayCanvas.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& banner = scene.engine.CreateGameObject("banner", &overlayCanvas.transform());
    banner.AddComponent<UIRect>().Place({0, 0, 1280, 50});
    banner.AddComponent<UIImage>();

    GameObject& bar = scene.Element("healthFill", {10, 20, 100, 50});
    auto& image = bar.AddComponent<UIImage>();
    image.sprite.name = "bar";
    image.color = {1, 0, 0, 1};
    image.SetAlpha(0.45f);
    image.SetFillAmount(0);
    float fill = 0;
    // Adds the same float step to both values, so rounding errors match and the later comparison
    // can be exact. Comparing with 0.3 could fail.
    for (int i = 0; i < 30; ++i) {
        fill += 0.01f;
        image.SetFillAmount(image.fillAmount() + 0.01f);
    }
    auto& label = scene.Element("AmmoText", {10, 80, 100, 20}).AddComponent<UIText>();
    label.text = "25";
    label.fontSize = 20;
    // Inactive, so it must be missing from the list, which leaves three items.
    scene.Element("hidden", {0, 0, 10, 10}).AddComponent<UIImage>().gameObject().SetActive(false);
    scene.input.SetScreenSize(2560, 1440);
    scene.Frame();

    const auto items = scene.ui.DrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].object, &bar);
    EXPECT_EQ(items[0].kind, UIDrawKind::Image);
    EXPECT_EQ(items[0].texture.name, "bar");
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.45f}));
    EXPECT_EQ(items[0].fillAmount, fill);  // kept exactly
    // Top-left based pixels at twice the design size.
    EXPECT_EQ(items[0].bounds, (Rect{20, 1440 - 140, 200, 100}));
    ExpectNear(items[0].corners[0], {20, 1300});
    EXPECT_EQ(items[1].kind, UIDrawKind::Text);
    EXPECT_EQ(items[1].text, "25");
    EXPECT_FLOAT_EQ(items[1].fontSize, 40.0f);
    // Last because of its sorting order, although it was created first.
    EXPECT_EQ(items[2].object, &banner);

    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UILayoutTest, APanelMovesToAScreenPoint) {
    GameObject& holder = scene.Element("holder", {200, 200, 400, 300});
    holder.transform().SetLocalScale({2, 2, 1});
    GameObject& panel = scene.Element("moreGames", {10, 10, 50, 50}, &holder);
    auto& rect = *panel.GetComponent<UIRect>();
    // The holder is offset and scaled by 2, so the setter has to undo both before it stores a
    // local position. Ignoring the scale would miss the target.
    rect.SetScreenPosition({700, 123});
    ExpectNear(rect.ScreenPosition(), {700, 123});
}

}  // namespace
}  // namespace hc
