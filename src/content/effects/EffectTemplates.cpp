/*
 * Builds the game's effect objects in code and hands them out as shared templates, each kept in a
 * function-local static. Particle effects fill in a small settings struct that one helper copies
 * onto a particle system, with child objects where an effect needs a second or third look.
 * One-shot effects start from a helper that gives them the debris layer and a removal timer, while
 * the looping ones carry no timer and last until other code ends them. The bullet refers to the
 * blood and spark templates, so asking for it makes those too.
 */
#include "content/effects/EffectTemplates.h"

#include <memory>
#include <string>

#include "content/GameLayers.h"
#include "content/effects/AutoRemove.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hc {

namespace {

// Settings for one particle system, with defaults for whatever an effect leaves out. The effects
// fill it by field name, and C++ requires those names in declaration order, so moving a field here
// breaks the initialisers below. About rate times duration particles come from a one-shot burst.
struct Emitter {
    float rate = 10, duration = 1, lifetime = 1, speed = 2, size = 0.2f, endSize = 1.5f, gravity = 0,
          cone = 25, radius = 0.1f;
    Color color{1, 1, 1, 1};
    bool loop = false, additive = false;
    int max = 200;
};

// Copies every setting across, so the defaults above replace those of the particle system itself.
// endSize becomes a factor on the starting size, not a width.
ParticleSystem& AddEmitter(GameObject& o, const Emitter& e) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.emissionRate = e.rate;
    p.duration = e.duration;
    p.loop = e.loop;
    p.startLifetime = e.lifetime;
    p.startSpeed = e.speed;
    p.startSize = e.size;
    p.endSizeFactor = e.endSize;
    p.gravityModifier = e.gravity;
    p.coneAngle = e.cone;
    p.shapeRadius = e.radius;
    p.startColor = e.color;
    p.additive = e.additive;
    p.maxParticles = e.max;
    return p;
}

// Makes the root of a one-shot effect. The removal time must exceed the emission time plus the
// longest particle lifetime, or the last particles vanish early.
GameObject& Effect(Engine& engine, const char* name, float removeAfter) {
    GameObject& o = engine.CreateGameObject(name);
    // Cosmetic: rays and shots pass through it.
    o.layer = GameLayers::kDebris;
    o.AddComponent<AutoRemove>().seconds = removeAfter;
    return o;
}

// A template built on first use and shared from then on.
template <class Build>
TemplateRef Shared(const char* name, Build build) {
    // The builder is captured by copy because the template may run it after this function has
    // returned, when a reference would dangle.
    return MakeTemplate(name, [build](Engine& e) -> GameObject& { return build(e); });
}

}  // namespace

TemplateRef EffectTemplates::Blood() {
    // A function-local static is initialised once, on the first call, so later callers share this
    // template.
    static const TemplateRef t = Shared("Blood", [](Engine& e) -> GameObject& {
        GameObject& o = Effect(e, "Blood", 3);
        // 260 a second for 0.12 s gives about 31 drops. The last is gone by 0.12 + 0.6 = 0.72 s,
        // well inside the 3 s before removal.
        AddEmitter(o, {.rate = 260,
                       .duration = 0.12f,
                       .lifetime = 0.6f,
                       .speed = 3,
                       .size = 0.09f,
                       .endSize = 0.6f,
                       .gravity = 1,
                       .cone = 35,
                       .radius = 0.05f,
                       .color = {0.55f, 0.02f, 0.02f, 1}});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::HitSpark() {
    static const TemplateRef t = Shared("HitSpark", [](Engine& e) -> GameObject& {
        GameObject& o = Effect(e, "HitSpark", 2);
        // About 24 sparks (300 x 0.08), additive so that overlapping ones brighten, and pulled
        // down by one and a half times normal gravity.
        AddEmitter(o, {.rate = 300,
                       .duration = 0.08f,
                       .lifetime = 0.35f,
                       .speed = 6,
                       .size = 0.05f,
                       .endSize = 0.2f,
                       .gravity = 1.5f,
                       .cone = 50,
                       .radius = 0.02f,
                       .color = {1, 0.8f, 0.3f, 1},
                       .additive = true});
        // The dust is a child with its own emitter, since one particle system has one colour and
        // blend. It is removed together with its parent.
        GameObject& puff = e.CreateGameObject("Puff", &o.transform());
        // About 6 slow particles that swell as they fade from the scene. Gravity and radius are
        // left out and keep their defaults of 0 and 0.1.
        AddEmitter(puff, {.rate = 60,
                          .duration = 0.1f,
                          .lifetime = 0.8f,
                          .speed = 0.8f,
                          .size = 0.15f,
                          .endSize = 3,
                          .cone = 30,
                          .color = {0.6f, 0.58f, 0.55f, 0.6f}});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::MuzzleFlash() {
    static const TemplateRef t = Shared("MuzzleFlash", [](Engine& e) -> GameObject& {
        GameObject& o = Effect(e, "MuzzleFlash", 1);
        // About 16 particles in a narrow cone, each living 0.07 s, so the flash is over about 0.11
        // s after the shot.
        AddEmitter(o, {.rate = 400,
                       .duration = 0.04f,
                       .lifetime = 0.07f,
                       .speed = 4,
                       .size = 0.12f,
                       .endSize = 0.3f,
                       .cone = 12,
                       .radius = 0.02f,
                       .color = {1, 0.75f, 0.3f, 1},
                       .additive = true});
        GameObject& flash = e.CreateGameObject("Flash", &o.transform());
        // Moves the glow a little forward of the muzzle; the scale below stretches the sphere
        // along the same axis, the line of fire.
        flash.transform().SetLocalPosition({0, 0, 0.08f});
        flash.transform().SetLocalScale({0.12f, 0.12f, 0.22f});
        // The material is made once and kept, so building the object again would reuse it. Unlit
        // and additive make it look like a light source whatever the scene's lighting.
        static const auto glow = [] {
            auto m = std::make_shared<Material>(Color{1, 0.85f, 0.45f, 1}, "muzzle glow");
            m->blend = MaterialBlend::Additive;
            m->unlit = true;
            return m;
        }();
        auto& r = flash.AddComponent<MeshRenderer>(MeshPrimitives::Sphere(8), glow);
        r.castShadows = false;
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Explosion() {
    static const TemplateRef t = Shared("Explosion", [](Engine& e) -> GameObject& {
        GameObject& o = Effect(e, "Explosion", 5);
        o.transform().SetLocalRotation(Rot::Euler(-90, 0, 0));  // bursts upward
        // 500 a second for 0.15 s makes about 75 particles, half of the limit of 150. The slightly
        // negative gravity lets the fireball drift upward.
        AddEmitter(o, {.rate = 500,
                       .duration = 0.15f,
                       .lifetime = 0.9f,
                       .speed = 9,
                       .size = 0.8f,
                       .endSize = 2.5f,
                       .gravity = -0.1f,
                       .cone = 80,
                       .radius = 0.8f,
                       .color = {1, 0.55f, 0.15f, 1},
                       .additive = true,
                       .max = 150});
        GameObject& smoke = e.CreateGameObject("Smoke", &o.transform());
        // Smoke emits for 0.8 s and each particle lives 3.5 s, so the last ends at about 4.3 s. It
        // is the longest part and sets the 5 s given to the whole effect; lengthen both together.
        AddEmitter(smoke, {.rate = 80,
                           .duration = 0.8f,
                           .lifetime = 3.5f,
                           .speed = 3,
                           .size = 1.2f,
                           .endSize = 4,
                           .gravity = -0.05f,
                           .cone = 60,
                           .radius = 1,
                           .color = {0.2f, 0.19f, 0.18f, 0.8f}});
        GameObject& debris = e.CreateGameObject("Debris", &o.transform());
        // About 20 dark pieces, faster than the fire and under full gravity, so they arc outward
        // and fall while the smoke still rises.
        AddEmitter(debris, {.rate = 200,
                            .duration = 0.1f,
                            .lifetime = 1.6f,
                            .speed = 12,
                            .size = 0.15f,
                            .endSize = 1,
                            .gravity = 1,
                            .cone = 70,
                            .radius = 0.5f,
                            .color = {0.15f, 0.13f, 0.12f, 1}});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Smoke() {
    static const TemplateRef t = Shared("Smoke", [](Engine& e) -> GameObject& {
        // Made without the one-shot helper: a removal timer would end a loop that has to run as
        // long as its cause does. The layer therefore stays at the object's default.
        GameObject& o = e.CreateGameObject("Smoke");
        o.transform().SetLocalRotation(Rot::Euler(-90, 0, 0));
        // In a steady loop the live count is rate times lifetime, here 14 x 2.5 = 35, so the limit
        // of 60 leaves room.
        AddEmitter(o, {.rate = 14,
                       .duration = 5,
                       .lifetime = 2.5f,
                       .speed = 1.5f,
                       .size = 0.5f,
                       .endSize = 4,
                       .gravity = -0.02f,
                       .cone = 15,
                       .radius = 0.3f,
                       .color = {0.35f, 0.35f, 0.36f, 0.55f},
                       .loop = true,
                       .max = 60});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Fire() {
    static const TemplateRef t = Shared("Fire", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Fire");
        o.transform().SetLocalRotation(Rot::Euler(-90, 0, 0));
        // About 40 x 0.7 = 28 flames alive at once. They shrink to a fifth of their size as they
        // rise, which gives the tapering shape.
        AddEmitter(o, {.rate = 40,
                       .duration = 5,
                       .lifetime = 0.7f,
                       .speed = 2.2f,
                       .size = 0.6f,
                       .endSize = 0.2f,
                       .gravity = -0.05f,
                       .cone = 12,
                       .radius = 0.4f,
                       .color = {1, 0.45f, 0.1f, 1},
                       .loop = true,
                       .additive = true,
                       .max = 60});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Dust() {
    static const TemplateRef t = Shared("Dust", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Dust");
        o.transform().SetLocalRotation(Rot::Euler(-20, 180, 0));  // up and back from a wheel
        // Settles at about 25 x 1.2 = 30 particles, again under the limit of 60. Gravity is left
        // at 0, so the dust hangs where it was thrown.
        AddEmitter(o, {.rate = 25,
                       .duration = 5,
                       .lifetime = 1.2f,
                       .speed = 1.2f,
                       .size = 0.35f,
                       .endSize = 3,
                       .cone = 30,
                       .radius = 0.2f,
                       .color = {0.62f, 0.55f, 0.45f, 0.6f},
                       .loop = true,
                       .max = 60});
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Shell() {
    static const TemplateRef t = Shared("Shell", [](Engine& e) -> GameObject& {
        GameObject& o = Effect(e, "Shell", 3);
        // The scale belongs to the object itself, so it shapes the mesh and the collider alike.
        o.transform().SetLocalScale({0.02f, 0.02f, 0.05f});
        static const auto brass = std::make_shared<Material>(Color{0.85f, 0.65f, 0.25f, 1}, "brass");
        o.AddComponent<MeshRenderer>(MeshPrimitives::Cylinder(6), brass).castShadows = false;
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 0.01f;
        // The starting spin makes the ejected shell tumble from its first physics step.
        body.angularVelocity = {8, 3, 0};
        return o;
    });
    return t;
}

TemplateRef EffectTemplates::Bullet() {
    static const TemplateRef t = Shared("Bullet", [](Engine& e) -> GameObject& {
        // No removal timer is added, so the bullet's end is left to its projectile component and
        // to whoever fires it.
        GameObject& o = e.CreateGameObject("Bullet");
        // The gameplay scene makes this call as well, so it has to bear being repeated.
        GameLayers::Install();
        o.layer = GameLayers::kProjectile;
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = 0.04f;
        // A trigger reports what it touches without pushing it, so the bullet does not shove what
        // it hits.
        sphere.isTrigger = true;
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 0.02f;
        // Without gravity the bullet keeps to the straight line it was fired along.
        body.useGravity = false;
        auto& projectile = o.AddComponent<Projectile>();
        // The order matters to code that picks an effect by index: blood is 0 and sparks are 1.
        projectile.hitEffects = {Blood(), HitSpark()};
        // The tracer is a child, so its stretch of 0.6 along the flight axis does not distort the
        // collider on the root.
        GameObject& tracer = e.CreateGameObject("Tracer", &o.transform());
        tracer.transform().SetLocalScale({0.03f, 0.03f, 0.6f});
        static const auto glow = [] {
            auto m = std::make_shared<Material>(Color{1, 0.9f, 0.6f, 1}, "tracer");
            m->blend = MaterialBlend::Additive;
            m->unlit = true;
            return m;
        }();
        tracer.AddComponent<MeshRenderer>(MeshPrimitives::Box(), glow).castShadows = false;
        return o;
    });
    return t;
}

// Gives the pool as a template like the effects, so a scene gets its own pool object by
// instantiating it.
TemplateRef EffectTemplates::Pool() {
    static const TemplateRef t = Shared("EffectPool", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("EffectPool");
        o.AddComponent<EffectPool>();
        return o;
    });
    return t;
}

}  // namespace hc
