/*
 * Assembles the pieces that cars and bikes have in common as child objects of a transform the
 * caller passes in. Part and Point do the basic work of creating, naming and placing a child, and
 * most of the other methods build on Point. Positions and angles are local to the parent. The
 * names given here matter, because other components find the pieces by them.
 */
#include "content/vehicles/VehicleParts.h"

#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/effects/MaterialCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hc {

// The size becomes the object's own scale, so anything parented to a part is stretched with it.
// Group pieces under a Point instead, which is left unscaled.
GameObject& VehicleParts::Part(Engine& engine, Transform& parent, const char* name,
                               std::shared_ptr<const Mesh> mesh, Color color, Vector3 at, Vector3 size,
                               Vector3 euler, bool glow) {
    GameObject& o = engine.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Rot::Euler(euler));
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(std::move(mesh),
                                 glow ? MaterialCache::Glow(color) : MaterialCache::Flat(color));
    return o;
}

GameObject& VehicleParts::Point(Engine& engine, Transform& parent, const char* name, Vector3 at,
                                Vector3 euler) {
    GameObject& o = engine.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Rot::Euler(euler));
    return o;
}

GameObject& VehicleParts::Wheel(Engine& engine, Transform& parent, const char* name, Vector3 at, float radius,
                                float width) {
    // The wheel itself is an unscaled point, so tyre and hub can each have their own scale and
    // still turn together.
    GameObject& wheel = Point(engine, parent, name, at);
    const auto tube = MeshPrimitives::Cylinder(12);
    // The cylinder stands on y: turned a quarter about z it rolls about x.
    Part(engine, wheel.transform(), "Tyre", tube, Color{0.07f, 0.07f, 0.08f, 1}, {0, 0, 0},
         {radius * 2, width / 2, radius * 2}, {0, 0, 90});
    // The hub is 55% of the tyre's diameter (1.1 against 2 radii). The extra 0.01 lets its end
    // faces stand out from the tyre's; at equal width they would lie in one plane and flicker.
    Part(engine, wheel.transform(), "Hub", tube, Color{0.7f, 0.7f, 0.72f, 1}, {0, 0, 0},
         {radius * 1.1f, width / 2 + 0.01f, radius * 1.1f}, {0, 0, 90});
    return wheel;
}

void VehicleParts::Sounds(Engine& engine, Transform& root,
                          const std::vector<std::pair<const char*, std::shared_ptr<AudioClip>>>& clips,
                          const char* loopingName) {
    GameObject& sounds = Point(engine, root, "Sounds", {0, 0.6f, 0});
    for (const auto& [name, clip] : clips) {
        GameObject& o = engine.CreateGameObject(name, &sounds.transform());
        auto& source = o.AddComponent<AudioSource>();
        source.clip = clip;
        source.playOnAwake = false;
        source.spatialBlend = 1;
        source.minDistance = 3;
        source.maxDistance = 80;
        // Converting to std::string compares the text, not the pointers. A loopingName that
        // matches no clip leaves every source playing once; it must not be null.
        source.loop = std::string(name) == loopingName;
    }
}

void VehicleParts::CameraViews(Engine& engine, Transform& root, const std::vector<Vector3>& points) {
    GameObject& views = Point(engine, root, "CameraViews", {0, 0, 0});
    int n = 1;
    for (const Vector3& p : points) {
        GameObject& v = Point(engine, views.transform(), ("View" + std::to_string(n++)).c_str(), p);
        // The aim point, 0.8 above the root's origin, is converted to world space for LookAt. The
        // view has to be in its place first, as the direction depends on it.
        v.transform().LookAt(root.TransformPoint({0, 0.8f, 0}));
    }
}

GameObject& VehicleParts::HandleTrigger(Engine& engine, Transform& root, Vector3 standAt, float facingYaw,
                                        Vector3 boxSize) {
    GameObject& handle = Point(engine, root, "HandleTrigger", standAt, {0, facingYaw, 0});
    handle.tag = "HandleTrigger";
    auto& box = handle.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = boxSize;
    // Raising the centre by half the height puts the bottom of the box at the standing point: a
    // height of 2 gives a centre of 1 and a span from 0 to 2.
    box.center = {0, boxSize.y / 2, 0};
    return handle;
}

void VehicleParts::DamageEffects(Engine& engine, Transform& root, Vector3 engineAt) {
    for (const TemplateRef& effect : {EffectTemplates::Smoke(), EffectTemplates::Fire()}) {
        GameObject& o = effect->Build(engine);
        // Build is given no parent, so the effect is attached afterwards and only then placed in
        // the root's space.
        o.transform().SetParent(&root, false);
        o.transform().SetLocalPosition(engineAt);
        o.SetActive(false);
    }
}

void VehicleParts::NitroJets(Engine& engine, Transform& root, Vector3 left, Vector3 right) {
    int n = 1;
    for (const Vector3& at : {left, right}) {
        // Half a turn about y makes the jet face against the root's forward direction.
        GameObject& jet =
            Point(engine, root, ("ShiftParticle" + std::to_string(n++)).c_str(), at, {0, 180, 0});
        auto& p = jet.AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.loop = true;
        // At 60 particles a second living 0.25 s, about 15 are alive at once, well under the cap
        // of 40.
        p.emissionRate = 60;
        p.startLifetime = 0.25f;
        p.startSpeed = 5;
        p.startSize = 0.18f;
        p.endSizeFactor = 0.3f;
        p.coneAngle = 6;
        p.shapeRadius = 0.04f;
        p.startColor = {0.4f, 0.6f, 1, 1};
        p.additive = true;
        p.maxParticles = 40;
    }
}

}  // namespace hc
