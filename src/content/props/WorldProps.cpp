/*
 * Dresses the surroundings of the player's start with small props built from primitive meshes,
 * each given the script that moves it or reacts to the player. PlaceWorldProps makes one anchor
 * per prop, placed and turned relative to the start, and a builder fills in the parts in the
 * anchor's local space. Clouds are the exception: they are templates handed to a spawner. The
 * camera rig must exist beforehand, as the security camera aims at it and the marker and
 * ComfortView are attached to it. AddExplosionPush stands apart and serves a single blast.
 */
#include "content/props/WorldProps.h"

#include <cmath>
#include <string>

#include "content/effects/MaterialCache.h"
#include "content/settings/ComfortView.h"
#include "hud/AnimationPlay.h"
#include "hud/Blades.h"
#include "hud/CloudScript.h"
#include "hud/CursorHit.h"
#include "hud/EnvironmentScript.h"
#include "hud/ExplosionForce.h"
#include "hud/LookAtHead.h"
#include "hud/PropsFallControl.h"
#include "hud/Rays.h"
#include "hud/WavingAnimationScript.h"
#include "hud/change_level_01.h"
#include "hud/change_level_02.h"
#include "hud/physics_sound.h"
#include "hud/scrolling_panel.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/packages/HeadLookController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

namespace {

// The sky backdrop's clouds move in a strip 30 m wide at the height the spawner gives them; what
// is seen of each is lifted and pushed out ahead of the start so it reads as sky.
constexpr Vector3 kCloudView{0, 48, 150};

// Makes one visible part. Size becomes the object's scale, so parts hang on unscaled anchors or
// pivots, where child offsets stay undistorted. No collider is added: a part is solid only if its
// builder adds one, as the cones and crates do.
GameObject& Shape(Engine& e, Transform* parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 at, Vector3 size, Vector3 euler = {0, 0, 0}) {
    GameObject& o = e.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Rot::Euler(euler));
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// An unscaled, upright root for one prop. Its local +z points ahead along the yaw, so for props
// turned by the plain heading, -z is the side facing the start.
GameObject& Anchor(Engine& e, const std::string& name, const Vector3& at, float yaw) {
    GameObject& o = e.CreateGameObject(name);
    o.transform().SetPositionAndRotation(at, Rot::Euler(0, yaw, 0));
    return o;
}

// Synthesised once and shared by the cones and crates, so no sound file is needed.
std::shared_ptr<AudioClip> KnockClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        const int rate = 22050;
        // 22050 samples a second for 0.18 seconds gives 3969 samples.
        std::vector<float> samples(static_cast<size_t>(rate * 0.18f));
        for (size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // Two fading tones, a low one at 180 Hz and a weaker, faster fading one at 410 Hz. The
            // amplitudes add up to 0.85, so the sum stays within -1 to 1. At the end the first has
            // dropped to about a thousandth of its start, so the clip stops without a click.
            samples[i] = 0.6f * std::exp(-t * 38) * std::sin(2 * Mathf::kPi * 180 * t) +
                         0.25f * std::exp(-t * 60) * std::sin(2 * Mathf::kPi * 410 * t);
        }
        return AudioClip::Create("knock", std::move(samples), 1, rate);
    }();
    return clip;
}

// Both callers add the collider and the rigid body first. The sound is fully positional, and
// playOnAwake is off so that nothing knocks when the scene loads.
void Knocks(GameObject& o) {
    auto& source = o.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = 40;
    o.AddComponent<physics_sound>().impact = KnockClip();
}

void Cones(Engine& e, Transform& site) {
    const auto orange = MaterialCache::Flat({0.95f, 0.42f, 0.08f, 1});
    const auto white = MaterialCache::Flat({0.95f, 0.95f, 0.95f, 1});
    for (int i = 0; i < 4; ++i) {
        GameObject& cone = e.CreateGameObject("TrafficCone", &site);
        cone.transform().SetLocalPosition({static_cast<float>(i) * 1.2f, 0, 0});
        Shape(e, &cone.transform(), "Body", MeshPrimitives::Cylinder(10), orange, {0, 0.4f, 0},
              {0.35f, 0.4f, 0.35f});
        Shape(e, &cone.transform(), "Band", MeshPrimitives::Cylinder(10), white, {0, 0.5f, 0},
              {0.3f, 0.06f, 0.3f});
        auto& box = cone.AddComponent<BoxCollider>();
        // The body cylinder, scaled 0.4 around a centre at 0.4, reaches from the ground to 0.8;
        // the box covers the same height.
        box.center = {0, 0.4f, 0};
        box.size = {0.5f, 0.8f, 0.5f};
        auto& body = cone.AddComponent<Rigidbody>();
        body.mass = 3;
        // Kinematic and without gravity, a cone is not moved by forces or collisions until
        // something clears the flag.
        body.isKinematic = true;
        body.useGravity = false;
        cone.AddComponent<PropsFallControl>();
        Knocks(cone);
    }
}

void Crates(Engine& e, Transform& site) {
    const auto wood = MaterialCache::Flat({0.55f, 0.38f, 0.2f, 1});
    // Two crates on the ground 0.85 apart, a gap of 0.05, and a third resting across both: its
    // centre at 1.2 less half its height of 0.4 is their top, 0.8. These bodies are not kinematic,
    // so the stack can be knocked over.
    const Vector3 spots[] = {{0, 0.4f, 0}, {0.85f, 0.4f, 0}, {0.42f, 1.2f, 0}};
    for (const Vector3& at : spots) {
        GameObject& crate = e.CreateGameObject("Crate", &site);
        crate.transform().SetLocalPosition(at);
        Shape(e, &crate.transform(), "Box", MeshPrimitives::Box(), wood, {0, 0, 0}, {0.8f, 0.8f, 0.8f});
        crate.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
        crate.AddComponent<Rigidbody>().mass = 8;
        Knocks(crate);
    }
}

void Fan(Engine& e, Transform& site) {
    const auto steel = MaterialCache::Flat({0.3f, 0.33f, 0.36f, 1});
    Shape(e, &site, "FanPole", MeshPrimitives::Cylinder(10), steel, {0, 2, 0}, {0.12f, 2, 0.12f});
    GameObject& hub =
        Shape(e, &site, "FanHub", MeshPrimitives::Cylinder(10), steel, {0, 4.05f, 0}, {0.3f, 0.08f, 0.3f});
    for (int i = 0; i < 3; ++i) {
        GameObject& blade =
            Shape(e, &site, "FanBlade", MeshPrimitives::Box(), MaterialCache::Flat({0.85f, 0.85f, 0.8f, 1}),
                  {0, 4.1f, 0}, {0.25f, 0.03f, 2.2f}, {0, 120.0f * static_cast<float>(i), 0});
        // Moves the blade along its own, already turned axis by half its length of 2.2, so its
        // inner end meets the hub's axis. Done before the turn, the three blades would not spread
        // out at 120 degrees.
        blade.transform().Translate({0, 0, 1.1f});
        // The blades are siblings of the hub, not children, so they need to be told their centre.
        blade.AddComponent<Blades>().centerpoint = &hub;
    }
}

void Sunburst(Engine& e, Transform& site) {
    const auto frame = MaterialCache::Flat({0.12f, 0.12f, 0.14f, 1});
    Shape(e, &site, "SignPost", MeshPrimitives::Box(), frame, {0, 2.5f, 0}, {0.2f, 5, 0.2f});
    GameObject& rays = e.CreateGameObject("SunburstRays", &site);
    // The small -z offset puts the rays just in front of the post, on the side facing the start.
    rays.transform().SetLocalPosition({0, 5.6f, -0.15f});
    // Each bar runs through the centre and shows two points, so eight bars at 22.5 degree steps, 0
    // to 157.5, make a full star of sixteen.
    for (int i = 0; i < 8; ++i) {
        GameObject& ray = Shape(e, &rays.transform(), "Ray", MeshPrimitives::Box(), nullptr, {0, 0, 0},
                                {0.25f, 2.6f, 0.05f}, {0, 0, 22.5f * static_cast<float>(i)});
        // Colour and the unlit flag are set on this renderer's material, which is why no cached
        // one was passed in.
        Material& lit = ray.GetComponent<MeshRenderer>()->material();
        lit.color = {1, 0.82f, 0.3f, 1};
        lit.unlit = true;  // a lit sign, bright by day and night
    }
    rays.AddComponent<Rays>();
}

void SecurityCamera(Engine& e, Transform& site, GameObject& cameraRig) {
    const auto grey = MaterialCache::Flat({0.7f, 0.72f, 0.74f, 1});
    Shape(e, &site, "CctvPole", MeshPrimitives::Cylinder(8), grey, {0, 1.8f, 0}, {0.08f, 1.8f, 0.08f});
    // An unscaled pivot just above the pole's top. Housing and lens sit along its +z, so turning
    // the pivot points the lens.
    GameObject& head = e.CreateGameObject("CctvCamera", &site);
    head.transform().SetLocalPosition({0, 3.7f, 0});
    Shape(e, &head.transform(), "Housing", MeshPrimitives::Box(), grey, {0, 0, 0.15f}, {0.22f, 0.22f, 0.5f});
    // Tipped 90 degrees about x, so that the cylinder's flat end faces forward.
    Shape(e, &head.transform(), "Lens", MeshPrimitives::Cylinder(8),
          MaterialCache::Glow({0.9f, 0.1f, 0.1f, 1}), {0, 0, 0.42f}, {0.08f, 0.03f, 0.08f}, {90, 0, 0});
    head.AddComponent<LookAtHead>().target = &cameraRig.transform();
}

void Flag(Engine& e, Transform& site) {
    Shape(e, &site, "FlagPole", MeshPrimitives::Cylinder(8), MaterialCache::Flat({0.85f, 0.85f, 0.85f, 1}),
          {0, 3, 0}, {0.06f, 3, 0.06f});
    GameObject& cloth = e.CreateGameObject("Flag", &site);
    // The pivot lies on the pole and the cloth is shifted by half its width, so the flag swings
    // about its edge and not its middle.
    cloth.transform().SetLocalPosition({0, 5.4f, 0});
    Shape(e, &cloth.transform(), "Cloth", MeshPrimitives::Box(), MaterialCache::Flat({0.1f, 0.35f, 0.75f, 1}),
          {0.7f, 0, 0}, {1.4f, 0.9f, 0.03f});
    auto& anim = cloth.AddComponent<LegacyAnimation>();
    anim.playAutomatically = false;  // the starter plays it
    // Yaw swings by 18 degrees once per cycle and roll by 4 degrees twice. Both are zero at phase
    // 0 and 1, so the loop joins without a jump. At phase 0.25 the yaw is at its full 18 and the
    // roll is back at zero.
    anim.AddClip("wave", PoseClip([](float phase, Pose& pose) {
                     pose.SetEuler("", {0, 18 * std::sin(2 * Mathf::kPi * phase),
                                        4 * std::sin(4 * Mathf::kPi * phase)});
                 }),
                 2.4f, true);
    cloth.AddComponent<AnimationPlay>();
}

void AdvertBoard(Engine& e, Transform& site) {
    Shape(e, &site, "BoardLegs", MeshPrimitives::Box(), MaterialCache::Flat({0.2f, 0.2f, 0.22f, 1}),
          {0, 1.2f, 0}, {3.2f, 2.4f, 0.15f});
    // At z -0.1 the face lies just in front of the legs, towards the start.
    GameObject& face = Shape(e, &site, "BoardFace", MeshPrimitives::Box(), MaterialCache::Flat({1, 1, 1, 1}),
                             {0, 3.2f, -0.1f}, {4, 1.8f, 0.05f});
    auto& material = face.GetComponent<MeshRenderer>()->material();
    material.color = {0.35f, 0.75f, 0.95f, 1};
    material.unlit = true;
    // The texture repeats twice across the width and once down the height.
    material.mainTextureScale = {2, 1};
    auto& scroll = face.AddComponent<scrolling_panel>();
    scroll.scrollSpeed = 0.05f;
    scroll.scrollSpeed2 = 0.12f;
}

void Grass(Engine& e, Transform& site) {
    // Three columns by two rows at 0.7 spacing. Tuft 4, for example, is column 1, row 1, at x 0.7
    // and z 0.7.
    for (int i = 0; i < 6; ++i) {
        GameObject& tuft = Shape(e, &site, "GrassTuft", MeshPrimitives::Cylinder(6), nullptr,
                                 {static_cast<float>(i % 3) * 0.7f, 0.1f, static_cast<float>(i / 3) * 0.7f},
                                 {0.4f, 0.1f, 0.4f});
        auto& material = tuft.GetComponent<MeshRenderer>()->material();
        material.color = {0.36f, 0.68f, 0.26f, 1};
        // The property is given its starting value before the script that uses its name is added.
        material.SetVector(WavingAnimationScript::kProperty, {0, 0, 0, 0.5f});
        tuft.AddComponent<WavingAnimationScript>();
    }
}

void SkyClouds(Engine& e, const Vector3& spawn) {
    const Vector3 view = spawn + kCloudView;
    std::vector<TemplateRef> clouds;
    for (int i = 0; i < 6; ++i) {
        const float size = 6 + 1.5f * static_cast<float>(i);
        // The lambda copies view and size because the template keeps it after this loop has moved
        // on. Sizes run from 6 to 13.5, so the smallest puff is 13.2 wide, 3.6 high and 6 deep.
        clouds.push_back(MakeTemplate("Cloud" + std::to_string(i), [view, size](Engine& en) -> GameObject& {
            GameObject& cloud = en.CreateGameObject("Cloud");
            // Without this the 2D body would fall.
            cloud.AddComponent<Rigidbody2D>().gravityScale = 0;
            cloud.AddComponent<CloudScript>();
            // The visible puff is a child set far off from its cloud object, which itself stays in
            // the spawner's narrow strip.
            Shape(en, &cloud.transform(), "Puff", MeshPrimitives::Sphere(12),
                  MaterialCache::Flat({0.97f, 0.97f, 1, 1}), view, {size * 2.2f, size * 0.6f, size});
            return cloud;
        }));
    }
    GameObject& env = e.CreateGameObject("Env");
    env.AddComponent<EnvironmentScript>().clouds = std::move(clouds);
}

// A bronze figure on a plinth whose upper body and head turn to whoever looks at it.
void Statue(Engine& e, Transform& site) {
    const auto bronze = MaterialCache::Flat({0.45f, 0.32f, 0.18f, 1});
    Shape(e, &site, "Plinth", MeshPrimitives::Box(), MaterialCache::Flat({0.6f, 0.6f, 0.58f, 1}),
          {0, 0.6f, 0}, {1.4f, 1.2f, 1.4f});
    Shape(e, &site, "Legs", MeshPrimitives::Box(), bronze, {0, 1.75f, 0}, {0.5f, 1.1f, 0.3f});
    GameObject& spine = e.CreateGameObject("spine", &site);
    spine.transform().SetLocalPosition({0, 2.3f, 0});
    Shape(e, &spine.transform(), "Torso", MeshPrimitives::Box(), bronze, {0, 0.4f, 0}, {0.7f, 0.8f, 0.35f});
    // The head hangs on the spine, so turning the upper body carries it along and its own turn
    // comes on top.
    GameObject& head = e.CreateGameObject("head", &spine.transform());
    head.transform().SetLocalPosition({0, 0.95f, 0});
    Shape(e, &head.transform(), "Face", MeshPrimitives::Sphere(12), bronze, {0, 0, 0}, {0.38f, 0.45f, 0.4f});
    Shape(e, &head.transform(), "Nose", MeshPrimitives::Box(), bronze, {0, 0, 0.2f}, {0.08f, 0.12f, 0.12f});
    site.gameObject().AddComponent<HeadLookController>();
}

void SleepBench(Engine& e, Transform& site, bool night) {
    Shape(e, &site, "BenchSeat", MeshPrimitives::Box(), MaterialCache::Flat({0.45f, 0.3f, 0.18f, 1}),
          {0, 0.45f, 0}, {2, 0.1f, 0.6f});
    Shape(e, &site, "BenchBack", MeshPrimitives::Box(), MaterialCache::Flat({0.45f, 0.3f, 0.18f, 1}),
          {0, 0.8f, 0.28f}, {2, 0.6f, 0.08f});
    GameObject& zone = e.CreateGameObject("SleepZone", &site);
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // The zone reaches from the ground to a height of 2 and from z -1.75 to 0.75, so it covers the
    // seat and the space in front of it. A trigger does not block the player.
    box.center = {0, 1, -0.5f};
    box.size = {3, 2, 2.5f};
    if (night) {
        zone.AddComponent<change_level_02>();
    } else {
        zone.AddComponent<change_level_01>();
    }
}

}  // namespace

void PlaceWorldProps(Engine& engine, GameObject& cameraRig, const Vector3& spawn, float heading) {
    const Quaternion facing = Rot::Euler(0, heading, 0);
    // Turns metres right and ahead of the start into a world position. With a heading of 180,
    // at(4, 9) is the start plus (-4, 0, -9). The height stays that of the start, so the props
    // expect level ground around it.
    const auto at = [&](float right, float ahead) { return spawn + facing * Vector3{right, 0, ahead}; };

    Cones(engine, Anchor(engine, "ConeSite", at(4, 9), heading).transform());
    Crates(engine, Anchor(engine, "CrateSite", at(-4, 7), heading).transform());
    Fan(engine, Anchor(engine, "FanSite", at(-7, 14), heading).transform());
    Sunburst(engine, Anchor(engine, "SunburstSite", at(6, 22), heading).transform());
    SecurityCamera(engine, Anchor(engine, "CctvSite", at(-3, 16), heading).transform(), cameraRig);
    Flag(engine, Anchor(engine, "FlagSite", at(9, 15), heading).transform());
    AdvertBoard(engine, Anchor(engine, "AdvertSite", at(0, 26), heading).transform());
    Grass(engine, Anchor(engine, "GrassSite", at(2.5f, 4), heading).transform());
    // The active scene's name decides which script the bench gets. Any name other than "mcp_night"
    // counts as day, so renaming that scene has to be repeated here.
    SleepBench(engine, Anchor(engine, "BenchSite", at(-6, 3), heading + 90).transform(),
               engine.ActiveScene().name == "mcp_night");
    SkyClouds(engine, spawn);

    // Turned by 150 degrees, it looks back towards the start; from 9 left and 9 ahead, the exact
    // direction would be 135.
    Statue(engine, Anchor(engine, "StatueSite", at(-9, 9), heading + 150).transform());
    // The statue's head follows the viewer: the marker rides with the camera. It looks for the head
    // look when the rig comes on; the statue's, built with the scene, comes before the player's.
    engine.CreateGameObject("LookMarker", &cameraRig.transform()).AddComponent<CursorHit>();
    cameraRig.AddComponent<ComfortView>();
}

// As a child at the blast's own position, the push is centred on the blast and is removed along
// with it.
void AddExplosionPush(Engine& engine, GameObject& blast) {
    engine.CreateGameObject("ExplosionPush", &blast.transform()).AddComponent<ExplosionForce>();
}

}  // namespace hc
