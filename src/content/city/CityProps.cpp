/*
 * Assembles props from simple meshes: a root object carries the colliders and, where it can fall,
 * the body, while the drawn pieces hang beneath it as children without colliders and so move with
 * it. Prop() builds an object at once in its place in the city, whereas the pickups and the shop
 * point wrap their building function in a template that is made once and then shared. Both routes
 * use the same helpers, Part() for what is seen and Box() for most of what is touched. Offsets are
 * in the root's frame, with y = 0 at the ground.
 */
#include "content/city/CityProps.h"

#include "content/city/StruckProp.h"
#include "content/effects/MaterialCache.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

namespace {
using Kind = CityLayout::PropKind;

// Places one drawn piece in the parent's frame. Callers size a box by its full sides, but a
// cylinder by its width and half its height: the lamp pole has y size 2.5 at height 2.5, so it
// spans 0 to 5, as its collider does.
void Part(Engine& e, Transform& parent, const char* name, std::shared_ptr<const Mesh> mesh, Color color,
          Vector3 at, Vector3 size, bool glow = false, Vector3 euler = {0, 0, 0}) {
    GameObject& o = e.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Rot::Euler(euler));
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(std::move(mesh),
                                 glow ? MaterialCache::Glow(color) : MaterialCache::Flat(color));
}

// Goes on the root rather than on a drawn piece. The returned reference lets the templates turn
// the box into a trigger, and a second call adds a second box, which the fountain relies on.
BoxCollider& Box(GameObject& o, Vector3 center, Vector3 size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    return box;
}

// Held in place until struck.
void Loose(GameObject& o, float mass) {
    // StruckProp looks this body up when a vehicle hits and flips both flags below. Without a body
    // it returns early and the prop would stay standing. The mass matters from then on.
    auto& body = o.AddComponent<Rigidbody>();
    body.mass = mass;
    body.isKinematic = true;
    body.useGravity = false;
    o.AddComponent<StruckProp>();
}
}  // namespace

GameObject& CityProps::Prop(Engine& engine, Transform* parent, const CityLayout::Prop& prop) {
    // Indexed by the kind's number, so the names must stand in the order of PropKind. A new kind
    // needs a name here as well as a case below, because the switch has no default.
    static const char* kNames[] = {"Lamp", "Bench", "Bin", "Hydrant", "Bollard", "Tree", "Fountain"};
    GameObject& o = engine.CreateGameObject(kNames[static_cast<int>(prop.kind)], parent);
    o.transform().SetPosition(prop.position);
    o.transform().SetRotation(Rot::Euler(0, prop.yaw, 0));
    Transform& t = o.transform();
    const auto box = MeshPrimitives::Box();
    const auto tube = MeshPrimitives::Cylinder(10);
    const Color iron{0.18f, 0.2f, 0.22f, 1};
    switch (prop.kind) {
        case Kind::Lamp:
            Part(engine, t, "Pole", tube, iron, {0, 2.5f, 0}, {0.16f, 2.5f, 0.16f});
            // The arm runs from the pole at z = 0 out to z = 1, with the light at its end, so the
            // prop's yaw decides which way the lamp reaches: yaw 0 is towards +z. The collider
            // covers the pole alone.
            Part(engine, t, "Arm", box, iron, {0, 4.9f, 0.5f}, {0.08f, 0.08f, 1.0f});
            Part(engine, t, "Light", box, Color{1, 0.93f, 0.7f, 1}, {0, 4.8f, 0.95f}, {0.35f, 0.12f, 0.5f},
                 true);
            Box(o, {0, 2.5f, 0}, {0.25f, 5, 0.25f});
            Loose(o, 80);
            break;
        case Kind::Bench:
            Part(engine, t, "Seat", box, Color{0.5f, 0.32f, 0.18f, 1}, {0, 0.45f, 0}, {1.6f, 0.08f, 0.45f});
            // The back stands at negative z, so someone seated faces +z and the yaw must turn that
            // side towards the view.
            Part(engine, t, "Back", box, Color{0.5f, 0.32f, 0.18f, 1}, {0, 0.75f, -0.2f},
                 {1.6f, 0.4f, 0.06f});
            Part(engine, t, "Legs", box, iron, {0, 0.22f, 0}, {1.4f, 0.44f, 0.35f});
            Box(o, {0, 0.5f, -0.02f}, {1.6f, 1.0f, 0.5f});
            Loose(o, 40);
            break;
        case Kind::Bin:
            Part(engine, t, "Can", tube, Color{0.15f, 0.35f, 0.2f, 1}, {0, 0.45f, 0}, {0.5f, 0.45f, 0.5f});
            Part(engine, t, "Lid", tube, iron, {0, 0.92f, 0}, {0.54f, 0.03f, 0.54f});
            Box(o, {0, 0.47f, 0}, {0.5f, 0.94f, 0.5f});
            Loose(o, 15);
            break;
        case Kind::Hydrant:
            Part(engine, t, "Body", tube, Color{0.8f, 0.12f, 0.08f, 1}, {0, 0.35f, 0}, {0.26f, 0.35f, 0.26f});
            Part(engine, t, "Cap", MeshPrimitives::Sphere(8), Color{0.8f, 0.12f, 0.08f, 1}, {0, 0.72f, 0},
                 {0.28f, 0.2f, 0.28f});
            Box(o, {0, 0.4f, 0}, {0.3f, 0.8f, 0.3f});
            Loose(o, 60);
            break;
        case Kind::Bollard:
            Part(engine, t, "Post", tube, Color{0.12f, 0.12f, 0.12f, 1}, {0, 0.4f, 0}, {0.35f, 0.4f, 0.35f});
            // No Loose() call follows, so there is no body to free and a vehicle is stopped for
            // good. The tree and the fountain are fixed in the same way.
            Box(o, {0, 0.4f, 0}, {0.35f, 0.8f, 0.35f});
            break;
        case Kind::Tree:
            Part(engine, t, "Trunk", tube, Color{0.35f, 0.24f, 0.14f, 1}, {0, 1.5f, 0}, {0.35f, 1.5f, 0.35f});
            Part(engine, t, "Crown", MeshPrimitives::Sphere(10), Color{0.22f, 0.5f, 0.2f, 1}, {0, 4.0f, 0},
                 {3.4f, 3.0f, 3.4f});
            Part(engine, t, "Crown2", MeshPrimitives::Sphere(10), Color{0.28f, 0.56f, 0.22f, 1},
                 {0.6f, 4.8f, 0.3f}, {2.2f, 2.0f, 2.2f});
            // Just the trunk is solid, up to 3 high; the crowns are drawn without a collider.
            Box(o, {0, 1.5f, 0}, {0.4f, 3, 0.4f});
            break;
        case Kind::Fountain: {
            const Color stone{0.75f, 0.72f, 0.66f, 1};
            Part(engine, t, "Basin", tube, stone, {0, 0.3f, 0}, {8, 0.3f, 8});
            // The basin is a closed cylinder with its top at 0.6, so the water disc spans 0.55 to
            // 0.61 and shows 0.01 above it. Any lower and it would be hidden inside the stone.
            Part(engine, t, "Water", tube, Color{0.3f, 0.55f, 0.75f, 1}, {0, 0.58f, 0}, {7.4f, 0.03f, 7.4f});
            Part(engine, t, "Column", tube, stone, {0, 1.3f, 0}, {0.7f, 1.3f, 0.7f});
            Part(engine, t, "Bowl", tube, stone, {0, 2.5f, 0}, {2.2f, 0.15f, 2.2f});
            // Two boxes stand in for the round shapes: a low one for the basin, 3.6 from centre to
            // side against the drawn 4, and a tall one for the column. The bowl has none of its
            // own.
            Box(o, {0, 0.3f, 0}, {7.2f, 0.6f, 7.2f});
            Box(o, {0, 1.4f, 0}, {0.8f, 2.8f, 0.8f});
            break;
        }
    }
    return o;
}

TemplateRef CityProps::HealthBag() {
    // A function-local static, so the template is made on the first call and later calls return
    // the same one. The lambda captures nothing and works with the engine it is handed.
    static const TemplateRef t = MakeTemplate("HealthBag", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("HealthBag");
        o.tag = "healthBag";
        auto& trigger = Box(o, {0, 0.5f, 0}, {1, 1, 1});
        trigger.isTrigger = true;
        const auto box = MeshPrimitives::Box();
        Part(e, o.transform(), "Bag", box, Color{0.85f, 0.1f, 0.1f, 1}, {0, 0.3f, 0}, {0.6f, 0.45f, 0.35f});
        // The bag is 0.35 deep, so its front face lies at z = 0.175. The cross bars span 0.17 to
        // 0.19 and stand just proud of it instead of being buried.
        Part(e, o.transform(), "CrossA", box, Color{1, 1, 1, 1}, {0, 0.32f, 0.18f}, {0.3f, 0.09f, 0.02f},
             true);
        Part(e, o.transform(), "CrossB", box, Color{1, 1, 1, 1}, {0, 0.32f, 0.18f}, {0.09f, 0.3f, 0.02f},
             true);
        Part(e, o.transform(), "Handle", box, Color{0.2f, 0.2f, 0.2f, 1}, {0, 0.57f, 0},
             {0.25f, 0.06f, 0.06f});
        return o;
    });
    return t;
}

TemplateRef CityProps::MoneyBag() {
    static const TemplateRef t = MakeTemplate("MoneyBag", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("MoneyBag");
        o.tag = "money";
        auto& trigger = o.AddComponent<SphereCollider>();
        // The trigger is wider than the sack, 0.6 against a drawn radius of 0.25, so the bag is
        // reached before its middle is touched.
        trigger.center = {0, 0.4f, 0};
        trigger.radius = 0.6f;
        trigger.isTrigger = true;
        const auto sphere = MeshPrimitives::Sphere(10);
        Part(e, o.transform(), "Sack", sphere, Color{0.55f, 0.42f, 0.22f, 1}, {0, 0.25f, 0},
             {0.5f, 0.5f, 0.5f});
        Part(e, o.transform(), "Neck", MeshPrimitives::Cylinder(8), Color{0.45f, 0.34f, 0.18f, 1},
             {0, 0.55f, 0}, {0.18f, 0.08f, 0.18f});
        Part(e, o.transform(), "Sign", MeshPrimitives::Box(), Color{0.3f, 0.85f, 0.3f, 1}, {0, 0.3f, 0.25f},
             {0.12f, 0.2f, 0.02f}, true);
        return o;
    });
    return t;
}

TemplateRef CityProps::GunShopPoint() {
    static const TemplateRef t = MakeTemplate("GunShopPoint", [](Engine& e) -> GameObject& {
        // The object and its tag are spelled differently from the template's name, and code that
        // looks for the tag must use this exact spelling.
        GameObject& o = e.CreateGameObject("GunShopingPoint");
        o.tag = "GunShopingPoint";
        auto& trigger = Box(o, {0, 1.5f, 0}, {4, 3, 3});
        trigger.isTrigger = true;
        // A glowing mat on the pavement and a sign on the shop front behind it.
        Part(e, o.transform(), "Mat", MeshPrimitives::Cylinder(16), Color{0.95f, 0.55f, 0.1f, 1},
             {0, 0.02f, 0}, {3, 0.01f, 3}, true);
        // The sign and awning lie at negative z, behind the trigger's centre, so the point has to
        // be placed in front of the shop with its -z side towards the wall.
        Part(e, o.transform(), "Sign", MeshPrimitives::Box(), Color{0.9f, 0.15f, 0.1f, 1}, {0, 3.4f, -2.3f},
             {3.2f, 0.9f, 0.15f}, true);
        Part(e, o.transform(), "Awning", MeshPrimitives::Box(), Color{0.15f, 0.15f, 0.15f, 1},
             {0, 2.8f, -1.8f}, {4.5f, 0.1f, 1.2f});
        return o;
    });
    return t;
}

}  // namespace hc
