/*
 * Builds a demo town, or a nearly empty scene, from primitive meshes, generated textures and fixed
 * layout numbers. Build registers the textures first, because the walls and the HUD look them up
 * by name, then adds light, camera, ground, blocks, cars, smoke, map cameras and UI. All random
 * choices come from one generator seeded by the options, so the order of the draws is part of the
 * result. The map cameras render into textures that are handed to the HUD, so those cameras have
 * to be set up before it.
 */
#include "bench/render/demo/DemoCity.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/demo/DemoHud.h"
#include "bench/render/demo/DemoOrbitCamera.h"
#include "bench/render/demo/DemoTraffic.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

constexpr float kBlock = 44;   // block pitch, metres
constexpr float kStreet = 12;  // street width

// SplitMix64: the state moves on by a fixed odd step and the result is a scrambled copy of it. Any
// seed works, zero included, and equal seeds repeat the same sequence. The unsigned arithmetic
// wraps by design of the algorithm.
struct Rng {
    std::uint64_t state;
    float Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, as many as a float holds exactly, so the result lies in 0 to 1
        // and never rounds up to 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // With n = 6, a draw of 0.5 picks 3. The min keeps the index below n should the float product
    // round up to n. n must be at least 1, since 0 would give -1.
    int Pick(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }
};

std::shared_ptr<Material> Flat(Color c, const char* name) {
    return std::make_shared<Material>(c, name);
}

// Creates one object with one MeshRenderer. Position, rotation and scale are local to the parent,
// or to the scene when there is none. The sizes used by the callers take the box as one unit tall
// and the cylinder as two, so a cylinder's y scale is half its height.
MeshRenderer& AddShape(Engine& engine, const char* name, std::shared_ptr<const Mesh> mesh,
                       std::shared_ptr<Material> material, const Vector3& position, const Vector3& scale,
                       Transform* parent = nullptr, const Quaternion& rotation = kIdentity) {
    GameObject& object = engine.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<Texture> FacadeTexture() {
    // Four windows across, eight floors up, on a plain wall; tinted by each material.
    constexpr int kW = 64, kH = 128;
    auto t = Texture::Create(kW, kH, Color{0.86f, 0.84f, 0.80f, 1});
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The texture is a grid of 16-pixel cells, 4 across and 8 up; cx and cy are the place
            // inside a cell. The window takes 8 by 9 pixels of it and the rest stays wall.
            const int cx = x % 16, cy = y % 16;
            if (cx >= 4 && cx < 12 && cy >= 4 && cy < 13) {
                // The integer divisions give the window's column and row, so a whole window gets
                // one brightness. Column 1, row 1 gives 7 + 3 = 10, divisible by 5, so it is lit;
                // column 1, row 0 gives 7 and stays dark.
                const float lit = ((x / 16 * 7 + y / 16 * 3) % 5 == 0) ? 0.75f : 0.25f;
                t->SetPixel(x, y, Color{lit * 0.9f, lit * 0.95f, lit * 1.1f, 1});
            }
        }
    }
    t->name = "facade";
    return t;
}

// Draws a filled circle with a rim; ring is the rim's share of the radius. Pixels outside the
// circle keep the transparent background.
std::shared_ptr<Texture> Disc(int size, Color inner, Color outer, float ring) {
    auto t = Texture::Create(size, size, Color{0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1 to 1. For size 32 the leftmost pixel gives 0.5 / 32 * 2 - 1
            // = -0.969, which lies on the rim when ring is 0.18, because the rim begins at 0.82.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            const bool onRing = d > 1 - ring;
            t->SetPixel(x, y, onRing ? outer : inner);
        }
    }
    return t;
}

// Lays out the HUD in a 1280 by 720 space with y pointing up. Either map texture may be null, and
// then its frame is left out.
void BuildHud(Engine& engine, const DemoCityOptions& options, const std::shared_ptr<RenderTexture>& minimap,
              const std::shared_ptr<RenderTexture>& bigMap) {
    GameObject& canvasObject = engine.CreateGameObject("HUD");
    canvasObject.AddComponent<Canvas>();
    Transform* root = &canvasObject.transform();
    // The rect is x, y, width, height, measured within the parent, or within the canvas when no
    // parent is given. The top left panel starts at 630 and is 74 tall, so it ends at 704, 16
    // below the top edge.
    auto element = [&](const char* name, Rect place, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = engine.CreateGameObject(name, parent ? parent : root);
        o.AddComponent<UIRect>().Place(place);
        return o;
    };
    auto text = [&](GameObject& o, const char* s, int size, UITextAlignment align, Color c = {1, 1, 1, 1}) {
        UIText& t = o.AddComponent<UIText>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        t.color = c;
        return &t;
    };
    // Coins and ammunition, top left.
    GameObject& panel = element("mainPannel", Rect{16, 630, 330, 74});
    panel.AddComponent<UIImage>().color = Color{0, 0, 0, 0.45f};
    text(element("money", Rect{14, 38, 300, 30}, &panel.transform()), "COINS  1250", 24,
         UITextAlignment::MiddleLeft, Color{1.0f, 0.85f, 0.2f, 1});
    text(element("AmmoText", Rect{14, 6, 300, 30}, &panel.transform()), "Bullet 30", 20,
         UITextAlignment::MiddleLeft);
    // Health and stamina bars: a dark back with a partly filled bar.
    const char* bars[] = {"health", "stamina"};
    const Color barColors[] = {{0.85f, 0.15f, 0.12f, 1}, {0.2f, 0.75f, 0.3f, 1}};
    const float fills[] = {0.72f, 0.4f};
    for (int i = 0; i < 2; ++i) {
        // The bars sit at y 596 and 570; at 18 tall that leaves a gap of 8. The fill below is
        // inset by 2 on each side, hence 256 by 14 inside 260 by 18.
        GameObject& back = element(bars[i], Rect{16, 596.0f - 26.0f * static_cast<float>(i), 260, 18});
        back.AddComponent<UIImage>().color = Color{0.1f, 0.1f, 0.1f, 0.7f};
        GameObject& fill = element("fill", Rect{2, 2, 256, 14}, &back.transform());
        UIImage& image = fill.AddComponent<UIImage>();
        image.color = barColors[i];
        // Both fill rects keep their full size; only the amount tells the bars apart.
        image.SetFillAmount(fills[i]);
    }
    // Tachometer: a radial dial and a turned needle, bottom centre.
    GameObject& dial = element("tachometer", Rect{560, 16, 160, 160});
    UIImage& dialImage = dial.AddComponent<UIImage>();
    dialImage.sprite = TextureLibrary::Sprite("dial");
    dialImage.fillMethod = UIFillMethod::Radial360;
    dialImage.fillOrigin = 0;
    dialImage.SetFillAmount(0.66f);
    dialImage.color = Color{1, 1, 1, 0.9f};
    // Built without element because it needs its own anchor and pivot instead of a fixed rect. It
    // is anchored at the dial's centre and pivots 5% up its length, 3.5 of 70 units, so the
    // rotation swings the tip around the hub.
    GameObject& needle = engine.CreateGameObject("needle", &dial.transform());
    UIRect& needleRect = needle.AddComponent<UIRect>();
    needleRect.sizeDelta = {8, 70};
    needleRect.pivot = {0.5f, 0.05f};
    needleRect.SetAnchor({0.5f, 0.5f});
    needle.transform().SetLocalEulerAngles({0, 0, -60});
    needle.AddComponent<UIImage>().color = Color{1, 0.3f, 0.1f, 1};
    text(element("speed", Rect{30, 36, 100, 30}, &dial.transform()), "86 km/h", 20,
         UITextAlignment::MiddleCenter);
    // Pause button.
    GameObject& pause = element("btnPause", Rect{1180, 640, 80, 60});
    pause.AddComponent<UIImage>().color = Color{0.15f, 0.2f, 0.3f, 0.8f};
    pause.AddComponent<UIButton>();
    text(element("label", Rect{0, 0, 80, 60}, &pause.transform()), "II", 30, UITextAlignment::MiddleCenter);
    if (options.maps && minimap) {
        GameObject& frame = element("miniMap", Rect{1046, 420, 214, 214});
        frame.AddComponent<UIImage>().color = Color{0, 0, 0, 0.6f};
        // A border of 7 on every side: 200 + 14 = 214.
        GameObject& view = element("view", Rect{7, 7, 200, 200}, &frame.transform());
        view.AddComponent<UIImage>().sprite = minimap->AsUITexture();
        GameObject& icon = element("playerIcon", Rect{97, 97, 14, 14}, &frame.transform());
        icon.AddComponent<UIImage>().sprite = TextureLibrary::Sprite("icon");
    }
    if (options.maps && bigMap) {
        GameObject& frame = element("bigMap", Rect{1046, 250, 214, 150});
        frame.AddComponent<UIImage>().color = Color{0, 0, 0, 0.6f};
        // 200 by 136 has the same proportions as the 300 by 204 texture that Build creates, so the
        // map is not stretched. Change both together.
        GameObject& view = element("view", Rect{7, 7, 200, 136}, &frame.transform());
        view.AddComponent<UIImage>().sprite = bigMap->AsUITexture();
    }
    engine.CreateGameObject("GUI").AddComponent<DemoHud>();
}

void BuildMenu(Engine& engine) {
    GameObject& canvasObject = engine.CreateGameObject("Menu");
    // The HUD canvas leaves its sortingOrder at the default, so this value decides how the two
    // canvases stack.
    canvasObject.AddComponent<Canvas>().sortingOrder = 10;
    Transform* root = &canvasObject.transform();
    auto element = [&](const char* name, Rect place, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = engine.CreateGameObject(name, parent ? parent : root);
        o.AddComponent<UIRect>().Place(place);
        return o;
    };
    // Stretches the text over its parent, so a caption follows the parent's size and needs no rect
    // of its own.
    auto label = [&](GameObject& parent, const char* s, int size) {
        GameObject& o = engine.CreateGameObject("Text", &parent.transform());
        o.AddComponent<UIRect>().Stretch();
        UIText& t = o.AddComponent<UIText>();
        t.text = s;
        t.fontSize = size;
        t.alignment = UITextAlignment::MiddleCenter;
    };
    // Covers the full 1280 by 720 layout, and its partial alpha lets the town show through. Title
    // and settings box are its siblings, not its children.
    GameObject& shade = element("mainMenu", Rect{0, 0, 1280, 720});
    shade.AddComponent<UIImage>().color = Color{0.02f, 0.05f, 0.1f, 0.55f};
    GameObject& title = element("title", Rect{240, 560, 800, 110});
    label(title, "HARBOR CITY", 72);
    GameObject& box = element("settings", Rect{340, 110, 600, 420});
    box.AddComponent<UIImage>().color = Color{0.08f, 0.1f, 0.16f, 0.88f};
    const char* buttons[] = {"LowQuality", "MidQuality", "HighQuality"};
    const char* names[] = {"LOW", "MEDIUM", "HIGH"};
    // The buttons start at x 40, 220 and 400. Each is 160 wide, so the gaps are 20 and the last
    // one ends at 560, leaving the same margin of 40 in the 600 wide box.
    for (int i = 0; i < 3; ++i) {
        GameObject& b =
            element(buttons[i], Rect{40.0f + 180.0f * static_cast<float>(i), 300, 160, 70}, &box.transform());
        // Full alpha marks HIGH as the chosen level. This is a fixed look and does not read the
        // current quality setting.
        b.AddComponent<UIImage>().color = Color{0.95f, 0.55f, 0.1f, i == 2 ? 1.0f : 0.45f};
        b.AddComponent<UIButton>();
        label(b, names[i], 28);
    }
    GameObject& volumeText = element("volumeLabel", Rect{40, 220, 520, 40}, &box.transform());
    label(volumeText, "SOUND VOLUME", 24);
    GameObject& slider = element("soundBar", Rect{60, 180, 480, 24}, &box.transform());
    slider.AddComponent<UIImage>().color = Color{0.3f, 0.3f, 0.35f, 1};
    GameObject& fill = engine.CreateGameObject("Fill", &slider.transform());
    UIRect& fillRect = fill.AddComponent<UIRect>();
    fillRect.Stretch();
    fill.AddComponent<UIImage>().color = Color{0.3f, 0.8f, 1.0f, 1};
    UISlider& s = slider.AddComponent<UISlider>();
    // The fill is the slider's own child. It is assigned before SetValue so that the value has a
    // fill to act on.
    s.fillRect = &fillRect;
    s.SetValue(0.7f);
    const char* bottom[] = {"btnPlay", "btnRate", "btnMore"};
    const char* bottomText[] = {"PLAY", "RATE", "MORE GAMES"};
    for (int i = 0; i < 3; ++i) {
        GameObject& b =
            element(bottom[i], Rect{40.0f + 180.0f * static_cast<float>(i), 40, 160, 90}, &box.transform());
        b.AddComponent<UIImage>().color = i == 0 ? Color{0.2f, 0.75f, 0.3f, 1} : Color{0.25f, 0.3f, 0.45f, 1};
        b.AddComponent<UIButton>();
        // The longer third caption gets a smaller font to fit the same 160 wide button.
        label(b, bottomText[i], i == 2 ? 22 : 30);
    }
}

}  // namespace

// Has to run before the names are looked up: Build finds "facade", and BuildHud asks for the
// "icon" and "dial" sprites.
void DemoCity::RegisterTextures() {
    TextureLibrary::Register("facade", FacadeTexture());
    // The inner colour has zero alpha, so only the ring shows.
    TextureLibrary::Register("crosshair", Disc(32, Color{1, 1, 1, 0}, Color{1, 1, 1, 0.9f}, 0.18f));
    TextureLibrary::Register("icon", Disc(16, Color{0.2f, 0.6f, 1, 1}, Color{1, 1, 1, 1}, 0.3f));
    TextureLibrary::Register("dial",
                             Disc(128, Color{0.1f, 0.1f, 0.12f, 0.8f}, Color{0.95f, 0.6f, 0.1f, 1}, 0.12f));
}

// Clears to a solid colour, so the picture does not depend on a skybox. RenderSettings are not
// touched here.
void DemoCity::BuildEmpty(Engine& engine) {
    GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color{0.1f, 0.1f, 0.12f, 1};
}

// Fills the scene according to the options and returns how many mesh renderers it made.
int DemoCity::Build(Engine& engine, const DemoCityOptions& options) {
    RegisterTextures();
    // The blocks draw from this first and the cars after them, and nothing else does. Switching
    // cars, particles, maps or UI off therefore leaves the buildings where they are, while one
    // more draw inside the block loop changes everything after it.
    Rng rng{options.seed};
    int renderers = 0;
    // At least one block keeps half above zero, which the height calculation divides by. Twelve
    // blocks give an extent of 528 and a half of 264.
    const int n = std::max(options.blocksPerSide, 1);
    const float extent = static_cast<float>(n) * kBlock;
    const float half = extent * 0.5f;

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    // With the usual exp(-(density * distance)^2), about 40% of an object's colour is left at 300
    // m and practically nothing at the main camera's far plane of 1200 m, so the cut there does
    // not show.
    RenderSettings::fogDensity = 0.0032f;
    RenderSettings::fogColor = Color{0.70f, 0.77f, 0.84f, 1};
    RenderSettings::ambientLight = Color{0.42f, 0.45f, 0.52f, 1};
    RenderSettings::skybox = RenderSettings::MakeSkyMaterial(
        Color{0.22f, 0.44f, 0.78f, 1}, Color{0.74f, 0.82f, 0.9f, 1}, Color{0.35f, 0.34f, 0.32f, 1});

    GameObject& sun = engine.CreateGameObject("Directional Light");
    sun.transform().SetRotation(Rot::Euler(48, -35, 0));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.05f;
    light.shadowStrength = 0.75f;

    GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.farClipPlane = 1200;
    DemoOrbitCamera& orbit = cameraObject.AddComponent<DemoOrbitCamera>();
    // Twelve blocks give a radius of about 238 and a height of about 111. The minimums take over
    // for small towns: one block would give a radius of just 20.
    orbit.radius = std::max(80.0f, half * 0.9f);
    orbit.height = std::max(45.0f, half * 0.42f);

    // Ground, harbour water and the merged pavements.
    const auto box = MeshPrimitives::Box();
    auto asphalt = Flat(Color{0.28f, 0.29f, 0.31f, 1}, "asphalt");
    // One unit thick and centred at -0.5, so its top is at y 0. It reaches 20 m past the blocks on
    // each side, and the streets are simply the parts no pavement covers.
    AddShape(engine, "Ground", box, asphalt, {0, -0.5f, 0}, {extent + 40, 1, extent + 40});
    auto water = Flat(Color{0.12f, 0.35f, 0.5f, 0.82f}, "water");
    // Runs from half + 20, where the ground ends, to half + 260, with its top at -0.7, below
    // street level. The quay wall is centred on that same edge and hides the seam.
    AddShape(engine, "Harbour", box, water, {0, -1.2f, half + 140}, {extent + 400, 1, 240});
    auto quay = Flat(Color{0.55f, 0.52f, 0.47f, 1}, "quay");
    AddShape(engine, "Quay", box, quay, {0, -0.2f, half + 20}, {extent + 40, 1.0f, 1.2f});
    // The count is kept by hand: each AddShape call makes one renderer, so adding or removing a
    // call means changing the matching increment.
    renderers += 3;
    // All pavements are merged into one mesh, so 144 blocks cost a single renderer.
    std::vector<CombineInstance> pavements;
    for (int bx = 0; bx < n; ++bx) {
        for (int bz = 0; bz < n; ++bz) {
            // The first of twelve blocks has its centre at -264 + 22 = -242. At y 0.1 and 0.2
            // tall, the slab stands on the ground.
            const Vector3 centre{-half + (static_cast<float>(bx) + 0.5f) * kBlock, 0.1f,
                                 -half + (static_cast<float>(bz) + 0.5f) * kBlock};
            glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
            // The scale is multiplied on after the translation, so it applies to the box first.
            // The other way round it would scale the centre position too.
            m = glm::scale(m, Vector3{kBlock - kStreet, 0.2f, kBlock - kStreet});
            pavements.push_back(CombineInstance{box, m, Color{0.62f, 0.61f, 0.58f, 1}});
        }
    }
    // The material is white because the colour travels with each combined instance.
    AddShape(engine, "Pavements", Mesh::Combine(pavements), Flat(Color{1, 1, 1, 1}, "pavement"), {0, 0, 0},
             {1, 1, 1});
    ++renderers;

    // Buildings: a few shared materials so the whole town draws in a handful of batches.
    auto facade = TextureLibrary::Find("facade");
    std::vector<std::shared_ptr<Material>> walls;
    const Color tints[] = {{0.95f, 0.88f, 0.78f, 1},
                           {0.78f, 0.82f, 0.9f, 1},
                           {0.9f, 0.72f, 0.62f, 1},
                           {0.82f, 0.86f, 0.8f, 1},
                           {1, 1, 1, 1},
                           {0.7f, 0.7f, 0.74f, 1}};
    for (const Color& c : tints) {
        auto m = Flat(c, "wall");
        m->mainTexture = facade;
        // Repeats the facade twice across and three times up, so where texture coordinates run
        // from 0 to 1 a wall shows 8 by 24 windows. The repeat does not follow the building's
        // height, so taller buildings have taller windows.
        m->mainTextureScale = {2, 3};
        walls.push_back(m);
    }
    auto roof = Flat(Color{0.36f, 0.33f, 0.31f, 1}, "roof");
    auto trunk = Flat(Color{0.4f, 0.28f, 0.18f, 1}, "trunk");
    auto leaves = Flat(Color{0.26f, 0.5f, 0.22f, 1}, "leaves");
    auto pole = Flat(Color{0.2f, 0.21f, 0.22f, 1}, "pole");
    auto lamp = Flat(Color{1.0f, 0.92f, 0.6f, 1}, "lamp");
    // Lamp heads show their full colour whatever the lighting. They carry no Light component.
    lamp->unlit = true;
    // Low-poly props: the town has hundreds of them.
    const auto cylinder = MeshPrimitives::Cylinder(6);
    const auto sphere = MeshPrimitives::Sphere(8);
    GameObject& town = engine.CreateGameObject("Town");
    for (int bx = 0; bx < n; ++bx) {
        for (int bz = 0; bz < n; ++bz) {
            // The low corner of the block's pavement, half a street in from the block's edge: -264
            // + 6 = -258 for the first of twelve. The pavement runs 32 m from there.
            const float x0 = -half + static_cast<float>(bx) * kBlock + kStreet * 0.5f;
            const float z0 = -half + static_cast<float>(bz) * kBlock + kStreet * 0.5f;
            const float inner = kBlock - kStreet;
            // Downtown is taller.
            const float centreness =
                1 - std::min(1.0f, std::hypot(x0 + inner * 0.5f, z0 + inner * 0.5f) / half);
            // About one block in ten becomes a park. The continue at its end also skips the street
            // trees and the lamp.
            if (rng.Next() < 0.1f) {
                // A small park.
                for (int t = 0; t < 6; ++t) {
                    // Keeps trunks 4 m inside the pavement's edge. Braces evaluate left to right,
                    // so x is always drawn before z.
                    const Vector3 p{x0 + rng.Range(4, inner - 4), 0, z0 + rng.Range(4, inner - 4)};
                    const float h = rng.Range(2.5f, 4.0f);
                    AddShape(engine, "trunk", cylinder, trunk, p + Vector3{0, h * 0.5f, 0},
                             {0.35f, h * 0.5f, 0.35f}, &town.transform());
                    AddShape(engine, "crown", sphere, leaves, p + Vector3{0, h + 1.2f, 0}, Vector3{3.2f},
                             &town.transform());
                    renderers += 2;
                }
                continue;
            }
            const int split = 2;
            for (int i = 0; i < split; ++i) {
                for (int k = 0; k < split; ++k) {
                    // The block has four lots of 16 by 16 m, and about one in eight stays empty.
                    if (rng.Next() < 0.12f) continue;
                    // At most 14 m of a 16 m lot is built on, and buildings are centred, so
                    // neighbours stay at least 2 m apart.
                    const float w = inner / split - 2.0f;
                    // centreness is 1 at the town's middle and 0 from a distance of half outwards,
                    // corners included. Outer buildings are therefore 6 to 16 m tall, while the
                    // middle could reach 16 + 55 = 71 m.
                    const float height = rng.Range(6, 16) + centreness * rng.Range(10, 55);
                    const Vector3 base{x0 + (static_cast<float>(i) + 0.5f) * (inner / split), 0,
                                       z0 + (static_cast<float>(k) + 0.5f) * (inner / split)};
                    const float wx = w * rng.Range(0.75f, 1.0f), wz = w * rng.Range(0.75f, 1.0f);
                    AddShape(engine, "building", box,
                             walls[static_cast<size_t>(rng.Pick(static_cast<int>(walls.size())))],
                             base + Vector3{0, height * 0.5f, 0}, {wx, height, wz}, &town.transform());
                    // A slab 0.5 thick resting on the walls, standing out 0.15 on each side. The
                    // plant box above spans height + 0.5 to height + 2.5, so it stands exactly on
                    // the slab.
                    AddShape(engine, "roof", box, roof, base + Vector3{0, height + 0.25f, 0},
                             {wx + 0.3f, 0.5f, wz + 0.3f}, &town.transform());
                    AddShape(engine, "plant", box, roof, base + Vector3{0, height + 1.5f, 0},
                             {wx * 0.4f, 2.0f, wz * 0.3f}, &town.transform());
                    renderers += 3;
                }
            }
            // Street trees and lamps along the block's south edge.
            for (int t = 0; t < 3; ++t) {
                // The spots are 3, 16 and 29 m along the block, with the lamp in the middle. They
                // stand 3.5 m from the street's centre line, where the cars drive.
                const Vector3 p{x0 + 3 + static_cast<float>(t) * (inner - 6) / 2, 0, z0 - 2.5f};
                if (t == 1) {
                    AddShape(engine, "lampPost", cylinder, pole, p + Vector3{0, 3, 0}, {0.18f, 3, 0.18f},
                             &town.transform());
                    AddShape(engine, "lamp", sphere, lamp, p + Vector3{0, 6.2f, 0}, Vector3{0.6f},
                             &town.transform());
                } else {
                    AddShape(engine, "trunk", cylinder, trunk, p + Vector3{0, 1.5f, 0}, {0.25f, 1.5f, 0.25f},
                             &town.transform());
                    AddShape(engine, "crown", sphere, leaves, p + Vector3{0, 4.0f, 0}, Vector3{2.6f},
                             &town.transform());
                }
                renderers += 2;
            }
        }
    }

    if (options.cars) {
        const Color paints[] = {{0.8f, 0.1f, 0.1f, 1},
                                {0.1f, 0.3f, 0.8f, 1},
                                {0.9f, 0.9f, 0.9f, 1},
                                {0.1f, 0.1f, 0.1f, 1},
                                {0.9f, 0.75f, 0.1f, 1}};
        std::vector<std::shared_ptr<Material>> bodies;
        for (const Color& c : paints) bodies.push_back(Flat(c, "paint"));
        auto glass = Flat(Color{0.15f, 0.2f, 0.25f, 1}, "glass");
        // n blocks have n + 1 street lines counting both outer edges, and each line gets one car
        // along x and one along z: 26 cars for twelve blocks.
        for (int road = 0; road <= n; ++road) {
            const float at = -half + static_cast<float>(road) * kBlock;
            for (int c = 0; c < 2; ++c) {
                const bool alongX = c == 0;
                GameObject& car = engine.CreateGameObject("car");
                DemoTraffic& drive = car.AddComponent<DemoTraffic>();
                drive.from = alongX ? Vector3{-half, 0, at} : Vector3{at, 0, -half};
                drive.to = alongX ? Vector3{half, 0, at} : Vector3{at, 0, half};
                drive.speed = rng.Range(8, 16);
                // A random start of up to twice the run's length spreads the cars out, so they do
                // not all set off from the edge.
                drive.travelled = rng.Range(0, extent * 2);
                // The 5 must match the number of paints. The body spans 0.25 to 1.25 and the cabin
                // starts at 1.2, so the two overlap slightly and no gap shows.
                AddShape(engine, "body", box, bodies[static_cast<size_t>(rng.Pick(5))], {0, 0.75f, 0},
                         {2, 1, 4.4f}, &car.transform());
                AddShape(engine, "cabin", box, glass, {0, 1.55f, -0.3f}, {1.8f, 0.7f, 2.2f},
                         &car.transform());
                renderers += 2;
            }
        }
    }

    if (options.particles) {
        // Harbour chimney smoke and a brazier on the quay.
        auto brick = Flat(Color{0.55f, 0.25f, 0.18f, 1}, "brick");
        for (int i = 0; i < 3; ++i) {
            // The chimneys stand 60 m apart on the strip between the last block and the water.
            // They are 24 m tall, and the smoke starts half a metre above the top.
            const Vector3 p{-half + 30 + static_cast<float>(i) * 60, 0, half + 8};
            AddShape(engine, "chimney", cylinder, brick, p + Vector3{0, 12, 0}, {3, 12, 3});
            ++renderers;
            GameObject& smoke = engine.CreateGameObject("smoke");
            smoke.transform().SetPosition(p + Vector3{0, 24.5f, 0});
            // The map cameras look down with +90 degrees about x; -90 turns forward the other way,
            // so the cone points up.
            smoke.transform().SetRotation(Rot::Euler(-90, 0, 0));
            ParticleSystem& ps = smoke.AddComponent<ParticleSystem>();
            // 14 particles a second living 6 seconds make about 84 per chimney at a steady state.
            // The fire holds about 60 * 0.9 = 54. Raising rate or lifetime raises the drawing cost
            // in proportion.
            ps.emissionRate = 14;
            ps.startLifetime = 6;
            ps.startSpeed = 2.5f;
            ps.startSize = 3;
            ps.endSizeFactor = 3.5f;
            ps.coneAngle = 12;
            ps.startColor = Color{0.55f, 0.55f, 0.58f, 0.7f};
            ps.gravityModifier = -0.02f;
        }
        GameObject& fire = engine.CreateGameObject("fire");
        fire.transform().SetPosition({0, 0.5f, half + 14});
        fire.transform().SetRotation(Rot::Euler(-90, 0, 0));
        ParticleSystem& flames = fire.AddComponent<ParticleSystem>();
        flames.emissionRate = 60;
        flames.startLifetime = 0.9f;
        flames.startSpeed = 3.5f;
        flames.startSize = 1.1f;
        flames.endSizeFactor = 0.3f;
        flames.coneAngle = 18;
        flames.startColor = Color{1.0f, 0.55f, 0.15f, 1};
        flames.additive = true;
    }

    // These stay null when their option is off, and BuildHud checks for that. Camera and HUD use
    // the same texture.
    std::shared_ptr<RenderTexture> minimapTexture, bigMapTexture;
    if (options.maps) {
        // The minimap looks straight down; the big map too, with a negative size (turned half a turn).
        minimapTexture = RenderTexture::Create(256, 256);
        GameObject& mini = engine.CreateGameObject("MiniMapCamera");
        mini.transform().SetPosition({0, 200, 0});
        mini.transform().SetRotation(Rot::Euler(90, 0, 0));
        Camera& miniCamera = mini.AddComponent<Camera>();
        miniCamera.orthographic = true;
        miniCamera.orthographicSize = 90;
        // The depths order the cameras: the big map at -2, the minimap at -1, and the main camera
        // at its default.
        miniCamera.depth = -1;
        miniCamera.targetTexture = minimapTexture;
        miniCamera.clearFlags = CameraClearFlags::SolidColor;
        miniCamera.backgroundColor = Color{0.1f, 0.3f, 0.45f, 1};
    }
    if (options.maps && options.bigMap) {
        bigMapTexture = RenderTexture::Create(300, 204);
        GameObject& big = engine.CreateGameObject("BigMapCamera");
        big.transform().SetPosition({0, 300, 0});
        big.transform().SetRotation(Rot::Euler(90, 0, 0));
        Camera& bigCamera = big.AddComponent<Camera>();
        bigCamera.orthographic = true;
        // Follows the town's size, but never drops below 120 in magnitude, so a small town does
        // not fill the map.
        bigCamera.orthographicSize = -std::max(half, 120.0f);
        bigCamera.depth = -2;
        // The camera hangs 300 m up, so 600 reaches well past the ground.
        bigCamera.farClipPlane = 600;
        bigCamera.targetTexture = bigMapTexture;
        bigCamera.clearFlags = CameraClearFlags::SolidColor;
        bigCamera.backgroundColor = Color{0.1f, 0.3f, 0.45f, 1};
    }
    if (options.hud) BuildHud(engine, options, minimapTexture, bigMapTexture);
    if (options.menu) BuildMenu(engine);
    if (options.touchZones) {
        GameObject& touch = engine.CreateGameObject("TouchControls");
        TouchControls& controls = touch.AddComponent<TouchControls>();
        // The zones do not overlap: Jump ends at x 1060 and Fire1 starts at 1090.
        controls.AddJoystick("Move", Rect{40, 40, 260, 260});
        controls.AddButton("Fire1", Rect{1090, 50, 150, 150});
        controls.AddButton("Jump", Rect{930, 40, 130, 130});
    }
    return renderers;
}

}  // namespace hc
