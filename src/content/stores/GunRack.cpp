/*
 * Builds the shop's 3D scene: shelves, one model per item, a detail picture for each, a display
 * point and a camera. One index runs through all of it: values below Store::kGunCount are guns and
 * go to GunModels, the rest are ammunition packs and go to AmmoItem and Store::RoundsOfPack.
 * BuildGunRack fills the lists of GunRack in a single loop over kRackItems, so entry i of each
 * list describes the same item.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "content/characters/GunModels.h"
#include "content/effects/MaterialCache.h"
#include "content/stores/StoreParts.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "screens/Store.h"

namespace hc::StoreParts {

namespace {

// High above the city: the play camera never looks this way, and the store camera's short range
// never reaches the streets.
const Vector3 kRackOrigin{0, 400, 0};
constexpr float kItemLength = 0.7f;  // every item is shown at one size, whatever its real one

struct RackItem {
    const char* name;
    int price;
    Vector3 place;  // from the rack origin
};
// The order is part of the contract: the guns come first, in the order of their GunModels numbers,
// then the packs from small to large. Moving a row also changes which model and which stats go
// with its name and price.
const RackItem kRackItems[] = {
    {"PISTOL", 500, {-1.8f, 1.9f, 0.6f}},  {"SMG", 1200, {-0.9f, 1.9f, 0.6f}},
    {"SHOTGUN", 2000, {0, 1.9f, 0.6f}},    {"RIFLE", 3000, {0.9f, 1.9f, 0.6f}},
    {"SNIPER", 4500, {1.8f, 1.9f, 0.6f}},  {"100 ROUNDS", 300, {-0.9f, 0.9f, 0.6f}},
    {"500 ROUNDS", 1200, {0, 0.9f, 0.6f}}, {"1000 ROUNDS", 2000, {0.9f, 0.9f, 0.6f}},
};

// The position is the box's centre and the scale is its size. Anything parented to such a box
// would be stretched with it, so the cartridges hang on the holder and not on the crate.
void RackBox(Engine& e, Transform& parent, const char* name, Color color, Vector3 at, Vector3 size) {
    GameObject& o = e.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshPrimitives::Box(), MaterialCache::Flat(color)).castShadows = false;
}

// A gun model scaled to the display length and centred on its holder, so it turns about its middle.
void GunItem(Engine& e, Transform& holder, int gun) {
    // Short guns stay a little smaller than long ones.
    const float scale = kItemLength / std::max(GunModels::Spec(gun).length, 0.45f);
    Transform& model = GunModels::Build(e, gun, &holder).transform();
    // A gun 1.4 long gets 0.7 / 1.4 = 0.5 and fills the display length. One only 0.3 long is
    // divided by 0.45 instead, which gives about 1.56 and a shown length of 0.47.
    model.SetLocalScale({scale, scale, scale});
    model.SetLocalPosition({0, 0, -0.4f * kItemLength});
}

// A crate of rounds with one to three rows of cartridges on its lid.
void AmmoItem(Engine& e, Transform& holder, int rows) {
    // The crate is centred on the holder, so its lid lies at y 0.12 and its length of 0.42 reaches
    // from z -0.21 to 0.21.
    RackBox(e, holder, "Crate", {0.28f, 0.33f, 0.18f, 1}, {0, 0, 0}, {0.3f, 0.24f, kItemLength * 0.6f});
    const auto cartridge = MeshPrimitives::Cylinder(8);
    // Rows stand at x -0.1, 0 and 0.1, and their six rounds run from z -0.18 to 0.17, all within
    // the lid. A fourth row would stand at 0.2, past the crate's half width of 0.15.
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < 6; ++k) {
            GameObject& round = e.CreateGameObject("Round", &holder);
            round.transform().SetLocalPosition(
                {-0.1f + 0.1f * static_cast<float>(r), 0.16f, -0.18f + 0.07f * k});
            round.transform().SetLocalScale({0.035f, 0.05f, 0.035f});
            round.AddComponent<MeshRenderer>(cartridge, MaterialCache::Flat({0.85f, 0.65f, 0.25f, 1}))
                .castShadows = false;
        }
    }
}

struct ItemStats {
    float power, rate, capacity;  // 0 to 1
};

// Packs show only a capacity: 500 rounds give 500 / 1000 = 0.5. For guns, fireRate is divided into
// 0.09, so a smaller value means a longer bar, and 0.18 gives 0.5. The gun values are capped at 1
// to keep the bars inside the card; a magazine of 30 or more fills its bar.
ItemStats StatsOf(int item) {
    if (item >= Store::kGunCount) return {0, 0, static_cast<float>(Store::RoundsOfPack(item)) / 1000};
    const GunSpec& gun = GunModels::Spec(item);
    return {std::min(1.0f, gun.bulletsPerShot * 0.25f + gun.shake * 3), std::min(1.0f, 0.09f / gun.fireRate),
            std::min(1.0f, static_cast<float>(gun.magazine) / 30)};
}

// Three bars (power, rate, capacity from the top) on a dark card; the panel labels them.
UITexture DetailPicture(int item) {
    constexpr int w = 200, h = 100;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4));
    const ItemStats s = StatsOf(item);
    // y0 is the bar's lowest pixel row. Rows count upwards from the bottom of the picture, so the
    // largest y0 is the top bar.
    const struct {
        float value;
        int y0;
        std::uint8_t r, g, b;
    } bars[] = {{s.power, 70, 220, 60, 50}, {s.rate, 42, 240, 200, 50}, {s.capacity, 14, 70, 150, 240}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = 24, p[1] = 28, p[2] = 34, p[3] = 255;
            for (const auto& bar : bars) {
                if (y < bar.y0 || y >= bar.y0 + 16 || x < 8 || x >= w - 8) continue;
                // The bar spans x 8 to 191, which is 184 pixels. A value of 0.5 colours 92 of
                // them, x 8 to 99, and the rest stay grey to show the full scale.
                const bool filled = x < 8 + static_cast<int>(bar.value * (w - 16));
                p[0] = filled ? bar.r : 50, p[1] = filled ? bar.g : 56, p[2] = filled ? bar.b : 64;
            }
        }
    }
    // The index in the name gives each item its own entry in the texture library.
    const std::string name = "StoreDetail" + std::to_string(item);
    TextureLibrary::Register(name, Texture::FromPixels(w, h, std::move(rgba)));
    return TextureLibrary::Sprite(name);
}

}  // namespace

GunRack BuildGunRack(Engine& engine) {
    GunRack rack;
    GameObject& root = engine.CreateGameObject("GunRack");
    root.transform().SetPosition(kRackOrigin);
    Transform& r = root.transform();
    RackBox(engine, r, "Wall", {0.32f, 0.27f, 0.22f, 1}, {0, 1.5f, 1.1f}, {11, 3.6f, 0.2f});
    RackBox(engine, r, "Floor", {0.2f, 0.2f, 0.22f, 1}, {0, -0.05f, -1}, {11, 0.1f, 4.4f});
    RackBox(engine, r, "TopShelf", {0.5f, 0.36f, 0.2f, 1}, {0, 1.7f, 0.7f}, {4.6f, 0.08f, 0.6f});
    RackBox(engine, r, "LowShelf", {0.5f, 0.36f, 0.2f, 1}, {0, 0.72f, 0.7f}, {2.8f, 0.08f, 0.6f});

    for (int i = 0; i < static_cast<int>(std::size(kRackItems)); ++i) {
        const RackItem& item = kRackItems[i];
        // The place is a fixed marker for the item's spot on the shelf. The holder starts in the
        // same pose but is its sibling, not its child, so moving or turning the holder leaves the
        // marker where it was.
        GameObject& place = engine.CreateGameObject(std::string("Place") + item.name, &r);
        // Side on, barrels to the right.
        place.transform().SetLocalPositionAndRotation(item.place, Rot::Euler(0, 90, 0));
        GameObject& holder = engine.CreateGameObject(item.name, &r);
        holder.transform().SetPositionAndRotation(place.transform().Position(), place.transform().Rotation());
        if (i < Store::kGunCount) {
            GunItem(engine, holder.transform(), i);
        } else {
            // The packs count from one row upwards: with five guns, index 5 gets one row and index
            // 7 gets three.
            AmmoItem(engine, holder.transform(), i - Store::kGunCount + 1);
        }
        rack.items.push_back(holder);
        rack.places.push_back(&place.transform());
        rack.names.push_back(item.name);
        rack.prices.push_back(item.price);
        rack.details.push_back(DetailPicture(i));
    }

    GameObject& display = engine.CreateGameObject("targetPos", &r);
    // Local to the rack, 2.2 in front of the camera, which stands at z -3.2.
    display.transform().SetLocalPosition({0, 1.45f, -1.0f});
    rack.displayPoint = &display.transform();

    GameObject& eye = engine.CreateGameObject("weaponCamera");
    // Switched off before the camera and the listener are added, so neither is active beside those
    // of play.
    eye.SetActive(false);
    // The camera has no parent, so the rack's origin must be added by hand here and in LookAt.
    eye.transform().SetPosition(kRackOrigin + Vector3{0, 1.5f, -3.2f});
    eye.transform().LookAt(kRackOrigin + Vector3{0, 1.3f, 0.6f});
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 30;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.09f, 0.1f, 0.12f, 1};
    // The play camera's listener goes with it: the shop hears itself, the streets fall quiet.
    eye.AddComponent<AudioListener>();
    rack.camera = eye;
    return rack;
}

}  // namespace hc::StoreParts
