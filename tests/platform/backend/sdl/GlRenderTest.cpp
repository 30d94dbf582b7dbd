// What the GL renderer puts on screen, read back pixel by pixel from an offscreen frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "OffscreenFixture.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace hc::test {
namespace {

// Gives each box a material of its own, so a test can switch one box to unlit without touching
// another. The engine's object owns the returned component.
MeshRenderer& Box(Engine& engine, Vector3 position, Color color, Vector3 scale = {1, 1, 1}) {
    GameObject& o = engine.CreateGameObject("box");
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    return o.AddComponent<MeshRenderer>(MeshPrimitives::Box(), std::make_shared<Material>(color));
}

// The angles turn a light that shines along +z when they are all zero; {90, 0, 0} points it
// straight down.
void Sun(Engine& engine, Vector3 euler, float intensity = 1) {
    GameObject& o = engine.CreateGameObject("sun");
    o.transform().SetRotation(Rot::Euler(euler));
    Light& l = o.AddComponent<Light>();
    l.color = Color{1, 1, 1, 1};
    l.intensity = intensity;
}

using GlRenderTest = OffscreenFixture;

TEST_F(GlRenderTest, ALitBoxOnTheCameraBackground) {
    MakeCamera({0, 0, -5}, kIdentity, Color{0, 0, 1, 1});
    Box(*engine, {0, 0, 0}, Color{1, 0, 0, 1});
    Sun(*engine, {0, 0, 0});  // shining along +z, onto the face the camera sees
    Frames();
    // Copied out of the pixel buffer, because the next Frames() overwrites it and the later checks
    // compare against this first picture.
    const Rgb centre = At(width / 2, height / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Rgb corner = At(2, 2);
    EXPECT_LT(corner.r, 10);
    EXPECT_GT(corner.b, 245);
    // Turned away from the light, only the ambient light is left.
    engine->Find("sun")->transform().SetRotation(Rot::Euler(0, 180, 0));
    Frames();
    // The drop shows that the direction of the light matters; the lower bound on the next check
    // shows that the face does not go fully black.
    EXPECT_LT(At(width / 2, height / 2).r, centre.r - 60);
    EXPECT_GT(At(width / 2, height / 2).r, 20);
}

TEST_F(GlRenderTest, ANegativeOrthographicSizeTurnsThePictureHalfATurn) {
    Camera& camera = MakeCamera({0, 0, -10}, kIdentity);
    camera.orthographic = true;
    camera.orthographicSize = 5;
    // Something to the right and up.
    MeshRenderer& box = Box(*engine, {4, 3, 0}, Color{0, 1, 0, 1});
    // Unlit, since the scene has no light and the test only asks where the box lands.
    box.sharedMaterial->unlit = true;
    Frames();
    // A size of 5 is half the view's height, so 3 units up is 3 / 10 = 0.3 of the picture. The
    // width is 4/3 of the height, so 4 units right is 4 / 5 / 2 * 0.75 = 0.3. The box is therefore
    // centred at (0.8, 0.2), pixel (128, 24), and its mirror point is (0.2, 0.8).
    EXPECT_GT(AtFraction(0.5f + 4.0f / 5 / 2 * 0.75f, 0.5f - 0.3f).g, 200);
    EXPECT_LT(AtFraction(0.5f - 4.0f / 5 / 2 * 0.75f, 0.5f + 0.3f).g, 20);
    // The negative size flips both axes, so the lit and the dark point trade places.
    camera.orthographicSize = -5;
    Frames();
    EXPECT_LT(AtFraction(0.5f + 4.0f / 5 / 2 * 0.75f, 0.5f - 0.3f).g, 20);
    EXPECT_GT(AtFraction(0.5f - 4.0f / 5 / 2 * 0.75f, 0.5f + 0.3f).g, 200);
}

TEST_F(GlRenderTest, ACameraDrawsIntoATextureThatTheUiShows) {
    MakeCamera({0, 0, -5}, kIdentity, Color{0, 0, 0, 1});
    auto target = RenderTexture::Create(64, 64);
    GameObject& mapCamera = engine->CreateGameObject("map");
    // Far to the side of the main camera and with nothing in view, so its picture is plain green.
    // The main camera clears to black, so green on screen can only have come through the texture.
    mapCamera.transform().SetPosition({100, 0, -5});
    Camera& mc = mapCamera.AddComponent<Camera>();
    mc.targetTexture = target;
    mc.clearFlags = CameraClearFlags::SolidColor;
    mc.backgroundColor = Color{0, 1, 0, 1};
    mc.depth = -1;
    GameObject& canvas = engine->CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = engine->CreateGameObject("view", &canvas.transform());
    view.AddComponent<UIRect>().Stretch();
    view.AddComponent<UIImage>().sprite = target->AsUITexture();
    // After two frames the texture has been drawn at least once before the picture that is read
    // back, whichever of the two cameras goes first.
    Frames(2);
    const Rgb c = At(width / 2, height / 2);
    EXPECT_GT(c.g, 240);
    EXPECT_LT(c.r, 10);
}

TEST_F(GlRenderTest, DenseFogHidesFarThingsInItsColour) {
    MakeCamera({0, 0, -5}, kIdentity, Color{0, 0, 0, 1});
    // Scaled to 100 x 100 so that it still covers the centre from about 205 units away. The frame
    // without fog is the control: it proves that the box is visible there.
    Box(*engine, {0, 0, 200}, Color{1, 0, 0, 1}, {100, 100, 1}).sharedMaterial->unlit = true;
    Frames();
    EXPECT_GT(At(width / 2, height / 2).r, 240);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    // With the usual exponential falloff, 0.05 over about 205 units leaves e^-10, less than a
    // ten-thousandth of the box's own red.
    RenderSettings::fogDensity = 0.05f;
    RenderSettings::fogColor = Color{0, 0, 1, 1};
    Frames();
    const Rgb fogged = At(width / 2, height / 2);
    EXPECT_LT(fogged.r, 5);
    EXPECT_GT(fogged.b, 245);
}

TEST_F(GlRenderTest, TheSkyRunsFromGroundColourToTopColour) {
    Camera& camera = MakeCamera({0, 0, 0}, kIdentity);
    // MakeCamera sets a solid colour clear, which would hide the sky.
    camera.clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox =
        RenderSettings::MakeSkyMaterial(Color{0, 0, 1, 1}, Color{1, 1, 1, 1}, Color{1, 0, 0, 1});
    Frames();
    // The camera looks level, so the horizon falls on the middle row. The top and bottom rows are
    // not straight up and down, so their colours may still be mixed with the white of the horizon;
    // hence margins and not exact values.
    const Rgb top = At(width / 2, 0), horizon = At(width / 2, height / 2), bottom = At(width / 2, height - 1);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(horizon.Sum(), 600);
    EXPECT_GT(bottom.r, bottom.b + 60);
    // A plain sky material fills with its colour.
    RenderSettings::skybox = std::make_shared<Material>(Color{0, 1, 0, 1}, "noSkybox");
    Frames();
    EXPECT_GT(At(width / 2, 0).g, 245);
}

TEST_F(GlRenderTest, ABoxCastsAShadowThatTheLowestQualityLeavesOut) {
    // Looking down at a white floor with the sun straight overhead and a box above the floor.
    Camera& camera = MakeCamera({0, 10, -10}, Rot::Euler(45, 0, 0));
    // One unit thick and centred at -0.5, so the top of the floor lies at y = 0, the height of the
    // points probed below.
    Box(*engine, {0, -0.5f, 0}, Color{1, 1, 1, 1}, {40, 1, 40});
    Box(*engine, {0, 2, 0}, Color{1, 1, 1, 1}, {2, 1, 2});
    Sun(*engine, {90, 0, 0});
    Frames();
    // A floor point in the box's shadow that the box itself does not hide from the camera.
    const Vector3 under = camera.WorldToScreenPoint({0, 0, -0.6f});
    // The upper box spans z -1 to 1 and its underside is at y = 1.5. The line of sight from (0,
    // 10, -10) to z = -0.6 crosses z = -1 at a height of about 0.43, so it passes beneath the box.
    // The open point has the same z but lies at x = 4, well outside the shadow.
    const Vector3 open = camera.WorldToScreenPoint({4, 0, -0.6f});
    // Screen points count y from the bottom and At() counts rows from the top, hence the flip.
    auto pixel = [&](const Vector3& screen) {
        return At(static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    };
    EXPECT_LT(pixel(under).Sum(), pixel(open).Sum() - 120);
    // The screen points worked out above stay usable, because the frame read back keeps the
    // window's size at this level too.
    QualitySettings::SetQualityLevel(0);
    Frames();
    EXPECT_NEAR(pixel(under).Sum(), pixel(open).Sum(), 12);
}

TEST_F(GlRenderTest, ThousandsOfSharedBoxesDrawInAFewInstancedBatches) {
    MakeCamera({0, 35, -25}, Rot::Euler(45, 0, 0));
    Sun(*engine, {50, 30, 0});
    // Two materials shared by all the boxes, and not the Box() helper, which would make 2400
    // separate materials and leave nothing to batch by material.
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    auto blue = std::make_shared<Material>(Color{0, 0, 1, 1});
    for (int i = 0; i < 2400; ++i) {
        GameObject& o = engine->CreateGameObject("prop");
        // A grid of 40 columns and 60 rows, 1.5 units apart: box 41 is in column 1, row 1, at x =
        // -28.5, z = 1.5.
        o.transform().SetPosition(
            {static_cast<float>(i % 40) * 1.5f - 30, 0, static_cast<float>(i / 40) * 1.5f});
        o.AddComponent<MeshRenderer>(MeshPrimitives::Box(), i % 2 ? red : blue);
    }
    Frames();
    const GlRenderStats& s = backend->renderer().stats();
    // Well below 2400, so boxes outside the camera's view may be left out without failing the
    // test.
    EXPECT_GT(s.instances, 1000);
    // Shadow casters by mesh, surfaces by mesh and material: a handful of draws.
    EXPECT_LE(s.drawCalls, 6);
}

TEST_F(GlRenderTest, ImageFillAmountsShowTheirPart) {
    MakeCamera({0, 0, 0}, kIdentity);
    GameObject& canvas = engine->CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& bar = engine->CreateGameObject("bar", &canvas.transform());
    bar.AddComponent<UIRect>().Stretch();
    UIImage& image = bar.AddComponent<UIImage>();
    // The image has no sprite and fills the canvas in white over a black background, so a probed
    // point is either nearly white or nearly black. For the vertical case, a fill of 0.3 lights
    // the bottom 36 of 120 rows: 0.9 is row 108, lit, and 0.4 is row 48, dark.
    struct Case {
        UIFillMethod method;
        int origin;
        float fill;
        float fx, fy;  // a point that must be lit (top-left based fractions)
        float gx, gy;  // and one that must stay dark
    };
    const Case cases[] = {
        {UIFillMethod::Horizontal, 0, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},
        {UIFillMethod::Horizontal, 1, 0.5f, 0.75f, 0.5f, 0.25f, 0.5f},
        {UIFillMethod::Vertical, 0, 0.3f, 0.5f, 0.9f, 0.5f, 0.4f},
        {UIFillMethod::Radial360, 0, 0.25f, 0.2f, 0.8f, 0.8f,
         0.2f},  // from the bottom, clockwise: bottom-left
        {UIFillMethod::Radial360, 0, 0.0f, 0.5f, 0.5f, 0.2f, 0.8f},
    };
    // The same image is changed from case to case, so this also checks that a new method, origin
    // or amount shows up in the next frame.
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.fill);
        Frames();
        // At a fill of 0 no point may be lit, so just the dark point is checked.
        if (c.fill > 0) {
            EXPECT_GT(AtFraction(c.fx, c.fy).Sum(), 700) << static_cast<int>(c.method) << " " << c.origin;
        }
        EXPECT_LT(AtFraction(c.gx, c.gy).Sum(), 30) << static_cast<int>(c.method) << " " << c.origin;
    }
}

class GuiProbe : public Component {
  public:
    // A member, so that one texture lasts as long as the probe and OnGUI does not create a new one
    // on every call.
    std::shared_ptr<Texture> picture = Texture::Create(4, 4, Color{1, 0, 0, 1});
    void OnGUI() override {
        GUI::Box(Rect{10, 10, 60, 30}, "Box");
        GUI::DrawTexture(Rect{100, 60, 40, 40}, picture->AsUITexture());
        // Set after the box and the picture, so that the label is what turns yellow in the single
        // frame drawn.
        GUI::contentColor = Color{1, 1, 0, 1};
        GUI::Label(Rect{10, 80, 80, 30}, "WWWW");
    }
};

TEST_F(GlRenderTest, TheGuiPassDrawsBoxesTexturesAndLabelsAtPixelRectangles) {
    MakeCamera({0, 0, 0}, kIdentity);
    engine->CreateGameObject("gui").AddComponent<GuiProbe>();
    Frames();
    // The box covers x 10 to 70 and y 10 to 40, so (40, 25) is its middle and x = 80 is ten pixels
    // past its edge. Its shade is faint over black, hence the low limit.
    EXPECT_GT(At(40, 25).Sum(), 5);  // the box's shade
    EXPECT_LT(At(80, 25).Sum(), 5);  // beside it
    const Rgb picture = At(120, 80);
    EXPECT_GT(picture.r, 240);
    EXPECT_LT(picture.g, 10);
    // Counts yellow pixels over the label's rectangle, since the exact shape of the letters
    // depends on the font. The red picture starts at x = 100 and stays out of the count.
    int yellow = 0;
    for (int y = 80; y < 110; ++y) {
        for (int x = 10; x < 90; ++x) yellow += At(x, y).r > 128 && At(x, y).g > 128 ? 1 : 0;
    }
    EXPECT_GT(yellow, 20);
}

TEST_F(GlRenderTest, TouchZonesAreDrawnUnlessHidden) {
    MakeCamera({0, 0, 0}, kIdentity);
    TouchControls& controls = engine->CreateGameObject("touch").AddComponent<TouchControls>();
    controls.AddButton("Fire1", Rect{960, 0, 320, 360});  // the bottom-right quarter
    Frames();
    // In the 1280 x 720 layout this point is (1088, 180) from the bottom-left, inside the zone.
    // The second point lies in the opposite corner and shows that the rest of the picture stays
    // black.
    EXPECT_GT(AtFraction(0.85f, 0.75f).Sum(), 60);
    EXPECT_LT(AtFraction(0.25f, 0.25f).Sum(), 5);
    controls.SetZoneHidden("Fire1", true);
    Frames();
    EXPECT_LT(AtFraction(0.85f, 0.75f).Sum(), 5);
}

TEST_F(GlRenderTest, F3ShowsTheFramePhasesOverThePictureAndHidesThemAgain) {
    MakeCamera({0, 0, 0}, kIdentity);
    // Handed straight to the backend and not pushed onto SDL's queue, so the key change is known
    // to have arrived before the next frame.
    auto press = [&](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = SDLK_F3;
        backend->HandleEvent(*engine, event);
    };
    // Light pixels of the table's corner (its names and first numbers).
    auto lit = [&] {
        int count = 0;
        for (int y = 30; y < 120; ++y) {
            for (int x = 4; x < 160; ++x) count += At(x, y).Sum() > 300 ? 1 : 0;
        }
        return count;
    };
    Frames();
    // The black scene must count zero here, or the later counts would say nothing about the table.
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(engine->profiler().enabled());
    press(true);
    Frames();
    press(false);
    // Several frames, so that the profiler has finished some and the table has numbers to show.
    Frames(3);
    // Still on after the key was let go: only the press toggles. If the release did so too, the
    // table would be off again here.
    EXPECT_TRUE(engine->profiler().enabled());
    EXPECT_GT(engine->profiler().frames(), 0u);
    EXPECT_GT(lit(), 50);
    press(true);
    Frames();
    press(false);
    Frames();
    EXPECT_EQ(lit(), 0);
}

TEST_F(GlRenderTest, GlowingParticlesBrightenTheFrame) {
    MakeCamera({0, 0, -6}, kIdentity);
    ParticleSystem& ps = engine->CreateGameObject("sparks").AddComponent<ParticleSystem>();
    ps.additive = true;
    ps.startColor = Color{1, 0.6f, 0.1f, 1};
    ps.startSpeed = 0.5f;
    ps.emissionRate = 200;
    // Twenty frames of 1/60 s at 200 particles a second give roughly 66 particles.
    Frames(20);
    // Counted over the whole picture, so the test does not depend on where a single particle
    // flies.
    int bright = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bright += At(x, y).r > 100 ? 1 : 0;
    }
    EXPECT_GT(bright, 50);
    EXPECT_GT(backend->renderer().stats().particles, 0);
}

TEST_F(GlRenderTest, ASpriteIsAPictureInTheWorldSeenFromBothSides) {
    MakeCamera({0, 0, -5}, kIdentity);
    SpriteRenderer& sprite = engine->CreateGameObject("marker").AddComponent<SpriteRenderer>();
    // 200 pixels make 2 units, that is 100 pixels to a unit.
    sprite.sprite = Texture::Create(200, 200, Color{1, 0, 0, 1});  // 2 x 2 units
    Frames();
    EXPECT_GT(At(width / 2, height / 2).r, 240);
    sprite.color = Color{0, 1, 0, 1};
    sprite.flipX = true;
    Frames();
    EXPECT_EQ(At(width / 2, height / 2).r, 0);  // tinted green, white times green
    // The zero above would also be met by a sprite that had vanished. A white picture under the
    // same green tint and flip proves that the mirrored sprite is still drawn.
    sprite.sprite = Texture::Create(200, 200, Color{1, 1, 1, 1});
    Frames();
    EXPECT_GT(At(width / 2, height / 2).g, 240);
    sprite.SetEnabled(false);
    Frames();
    EXPECT_EQ(At(width / 2, height / 2).Sum(), 0);
}

TEST_F(GlRenderTest, AScreenshotIsAPngOfTheLastFrame) {
    MakeCamera({0, 0, -5}, kIdentity, Color{0, 0, 1, 1});
    Box(*engine, {0, 0, 0}, Color{1, 1, 0, 1}).sharedMaterial->unlit = true;
    Frames();
    const std::string path = testing::TempDir() + "hc_gl_screenshot.png";
    ASSERT_TRUE(backend->SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Decoding the file's bytes checks that it is a complete, readable image, not just that
    // something was written.
    auto shot = Texture::Decode(bytes.data(), bytes.size());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    // Bottom row first in the texture: the top-left pixel is background blue, the centre the box.
    EXPECT_GT(shot->GetPixel(0, kHeight - 1).b, 0.9f);
    // The yellow box has full red and no blue and the background is the reverse, so the two checks
    // together tell box from background.
    EXPECT_GT(shot->GetPixel(kWidth / 2, kHeight / 2).r, 0.9f);
    EXPECT_LT(shot->GetPixel(kWidth / 2, kHeight / 2).b, 0.1f);
    std::filesystem::remove(path);
}

TEST_F(GlRenderTest, NoCameraGivesABlackFrameAndLowQualityStillFillsTheWindow) {
    // No camera has been made yet. The frame must still have the window's size and be black, not
    // hold leftover contents.
    Frames();
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(At(width / 2, height / 2).Sum(), 0);
    QualitySettings::SetQualityLevel(0);  // half resolution, stretched
    MakeCamera({0, 0, -5}, kIdentity, Color{1, 1, 1, 1});
    Frames();
    EXPECT_EQ(width, kWidth);
    // The last pixel of the bottom row: an 80 x 60 picture drawn from the left edge without
    // stretching would stop at column 79.
    EXPECT_GT(At(width - 1, height - 1).Sum(), 750);
}

}  // namespace
}  // namespace hc::test
