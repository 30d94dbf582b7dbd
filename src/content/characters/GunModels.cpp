/*
 * Describes the guns in a table and builds their models, tying figures, shot sound and shape
 * together by index. Spec hands out a row, Sound picks a clip, and Build places the parts from the
 * row's length and pistol flag.
 */
#include "content/characters/GunModels.h"

#include <algorithm>

#include "content/effects/MaterialCache.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

namespace {
// Row order is the gun index: Sound tests for 0 and 2, and Build for 1 and 4, so reordering the
// rows would give guns the wrong sound or parts.
constexpr GunSpec kGuns[GunModels::kCount] = {
    {"Pistol", true, 12, 0.3f, 1.2f, 1, 0.01f, 0.04f, 0.22f},
    {"SMG", false, 30, 0.09f, 1.6f, 1, 0.03f, 0.05f, 0.45f},
    {"Shotgun", false, 6, 0.8f, 2.0f, 6, 0.07f, 0.15f, 0.8f},
    {"Rifle", false, 30, 0.12f, 1.8f, 1, 0.015f, 0.07f, 0.85f},
    {"Sniper", false, 5, 1.1f, 2.5f, 1, 0.002f, 0.25f, 1.1f},
};

void GunPart(Engine& e, Transform& parent, const char* name, std::shared_ptr<const Mesh> mesh, Color color,
          Vector3 at, Vector3 size, Vector3 euler = {0, 0, 0}) {
    GameObject& o = e.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Rot::Euler(euler));
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(std::move(mesh), MaterialCache::Flat(color)).castShadows = false;
}
}  // namespace

const GunSpec& GunModels::Spec(int index) {
    // Clamped, so -1 gives the Pistol and 7 the Sniper. The row is static data, so the reference
    // stays valid.
    return kGuns[std::clamp(index, 0, kCount - 1)];
}

std::shared_ptr<AudioClip> GunModels::Sound(int index) {
    const GameSounds& s = GameSounds::Get();
    switch (std::clamp(index, 0, kCount - 1)) {
        case 0:
            return s.pistolShot;
        case 2:
            return s.shotgunShot;
        // SMG, Rifle and Sniper share one clip.
        default:
            return s.rifleShot;
    }
}

GameObject& GunModels::Build(Engine& engine, int index, Transform* parent) {
    const GunSpec& spec = Spec(index);
    GameObject& gun = engine.CreateGameObject(spec.name, parent);
    Transform& t = gun.transform();
    const Color metal{0.12f, 0.12f, 0.13f, 1}, steel{0.35f, 0.36f, 0.38f, 1}, wood{0.45f, 0.28f, 0.14f, 1};
    const float len = spec.length;
    const auto box = MeshPrimitives::Box();
    const auto tube = MeshPrimitives::Cylinder(8);
    // Receiver, barrel along +z, grip below; long guns get a stock behind the hand.
    GunPart(engine, t, "Body", box, metal, {0, 0.05f, len * 0.25f}, {0.05f, 0.08f, len * 0.5f});
    // Turned 90 degrees about x, which lays the tube's long axis along z.
    GunPart(engine, t, "Barrel", tube, steel, {0, 0.07f, len * 0.7f}, {0.025f, len * 0.2f, 0.025f}, {90, 0, 0});
    GunPart(engine, t, "Grip", box, spec.pistol ? metal : wood, {0, -0.03f, 0}, {0.04f, 0.1f, 0.05f},
         {-15, 0, 0});
    if (!spec.pistol) {
        GunPart(engine, t, "Stock", box, index == 1 ? metal : wood, {0, 0.03f, -0.14f}, {0.045f, 0.09f, 0.22f});
        GunPart(engine, t, "Magazine", box, metal, {0, -0.05f, len * 0.22f}, {0.035f, 0.12f, 0.05f}, {10, 0, 0});
    }
    if (index == 4)
        GunPart(engine, t, "Scope", tube, metal, {0, 0.13f, len * 0.3f}, {0.035f, 0.12f, 0.035f}, {90, 0, 0});
    GameObject& muzzle = engine.CreateGameObject("Muzzle", &t);
    // Level with the barrel and just past it: for the Pistol 0.22 * 0.9 + 0.02 = 0.218 ahead of
    // the grip.
    muzzle.transform().SetLocalPosition({0, 0.07f, len * 0.9f + 0.02f});
    return gun;
}

}  // namespace hc
