/*
 * Lays out a row of plinths along x, one for each entry of PlayerLooks, under a light and sky set
 * for this scene. Each step of the loop adds one figure and one camera viewpoint to the returned
 * Showroom, so index i means the same character in both lists and in PlayerLooks. The selection
 * screen relies on that shared order for prices and names.
 */
#include "content/menu/MenuShowroom.h"

#include <string>

#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/PlayerTemplates.h"
#include "content/effects/MaterialCache.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace hc {

namespace {

constexpr float kShowroomSpacing = 3.2f;  // metres between plinths
constexpr float kPlinthHeight = 0.3f;

// Position and size are relative to the parent. The showroom root is left unscaled, so they read
// as metres there.
GameObject& ShowroomBlock(Engine& engine, Transform& parent, const std::string& name, Vector3 at,
                          Vector3 size, Color color, bool round = false) {
    GameObject& block = engine.CreateGameObject(name, &parent);
    block.transform().SetLocalPosition(at);
    block.transform().SetLocalScale(size);
    block.AddComponent<MeshRenderer>(round ? MeshPrimitives::Cylinder(24) : MeshPrimitives::Box(),
                                     MaterialCache::Flat(color));
    return block;
}

void ShowroomLights(Engine& engine) {
    GameObject& key = engine.CreateGameObject("ShowroomLight");
    key.transform().SetRotation(Rot::Euler(40, 20, 0));
    auto& light = key.AddComponent<Light>();
    light.color = {1.0f, 0.93f, 0.82f, 1};
    light.intensity = 1.15f;
    light.shadowStrength = 0.55f;
    // RenderSettings is global, not tied to an object of this room: fog stays off and the ambient
    // light and sky stay as set here until something sets them again.
    RenderSettings::fog = false;
    RenderSettings::ambientLight = {0.38f, 0.4f, 0.46f, 1};
    RenderSettings::skybox = RenderSettings::MakeSkyMaterial({0.08f, 0.1f, 0.16f, 1}, {0.2f, 0.22f, 0.28f, 1},
                                                             {0.1f, 0.1f, 0.12f, 1});
}

}  // namespace

Showroom BuildShowroom(Engine& engine) {
    ShowroomLights(engine);
    const std::vector<CharacterLook>& looks = PlayerLooks();
    // Six looks would give a width of 25.2 and a middle of 8: plinths from x = 0 to 16, floor from
    // -4.6 to 20.6, so 4.6 m remain beyond the outer plinth centres at both ends.
    const float width = kShowroomSpacing * static_cast<float>(looks.size()) + 6;
    const float middle = kShowroomSpacing * static_cast<float>(looks.size() - 1) / 2;

    GameObject& room = engine.CreateGameObject("Showroom");
    Transform& at = room.transform();
    ShowroomBlock(engine, at, "Floor", {middle, -0.05f, 2}, {width, 0.1f, 14}, {0.2f, 0.21f, 0.24f, 1});
    ShowroomBlock(engine, at, "BackWall", {middle, 3, 3.2f}, {width, 6, 0.3f}, {0.13f, 0.15f, 0.2f, 1});
    // The wall's front face is at z = 3.05 and the stripe reaches from 2.95 to 3.05, so it sits on
    // the wall without sinking into it.
    ShowroomBlock(engine, at, "Stripe", {middle, 2.6f, 3.0f}, {width, 0.12f, 0.1f}, {0.95f, 0.62f, 0.16f, 1});

    Showroom showroom;
    for (size_t i = 0; i < looks.size(); ++i) {
        const float x = kShowroomSpacing * static_cast<float>(i);
        ShowroomBlock(engine, at, "Plinth" + std::to_string(i), {x, kPlinthHeight / 2, 0},
                      {1.8f, kPlinthHeight / 2, 1.8f}, {0.3f, 0.32f, 0.36f, 1}, true);
        // A lit band just under the plinth's top edge.
        ShowroomBlock(engine, at, "PlinthRim" + std::to_string(i), {x, kPlinthHeight - 0.05f, 0},
                      {1.86f, 0.02f, 1.86f}, {0.95f, 0.62f, 0.16f, 1}, true);

        // A look of the player only: no controls, body or weapons, just standing there.
        GameObject& figure = engine.CreateGameObject(looks[i].name, &at);
        // Turned by 180 degrees to face the camera, which looks along +z from the front. The
        // figure hangs under the room, not under the plinth, whose flattened scale it would
        // inherit.
        figure.transform().SetLocalPositionAndRotation({x, kPlinthHeight, 0}, Rot::Euler(0, 180, 0));
        CharacterBody::Build(engine, figure, looks[i], "");
        figure.AddComponent<Animator>().controller = CharacterControllers::Player();
        showroom.characters.push_back(figure);

        // In front of the figure and to one side, so it stands right of the menu column.
        GameObject& view = engine.CreateGameObject("CameraPos" + std::to_string(i), &at);
        view.transform().SetLocalPositionAndRotation({x - 0.7f, 1.6f, -3.8f}, Rot::Euler(6, 0, 0));
        showroom.viewpoints.push_back(&view.transform());
    }
    return showroom;
}

}  // namespace hc
