#include <memory>

#include "content/effects/MaterialCache.h"
#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "hud/GameUI.h"
#include "hud/MoveMap.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragEvents.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace hc::HudParts {

namespace {

using HudWidgets::Place;

// Above the tallest roof, so the map cameras see the streets from outside the buildings.
constexpr float kMapPlaneHeight = 70;
constexpr float kBigMapHeight = 150;
constexpr int kMiniMapPixels = 256;
const Color kMapGround{0.16f, 0.22f, 0.3f, 1};

Camera& MapCamera(Engine& engine, const char* name, float size) {
    GameObject& object = engine.CreateGameObject(name);
    auto& view = object.AddComponent<Camera>();
    view.orthographic = true;
    // Negative: the picture turns half a turn, so the map reads with the view's heading up.
    view.orthographicSize = size;
    view.nearClipPlane = 1;
    view.farClipPlane = 400;
    view.clearFlags = CameraClearFlags::SolidColor;
    view.backgroundColor = kMapGround;
    return view;
}

GameObject& PlayerIcon(Engine& engine) {
    GameObject& icon = engine.CreateGameObject("PlayerMapIcon");
    icon.layer = kMapMarkerLayer;
    const auto material = MaterialCache::Glow(Color{1, 0.85f, 0.1f, 1});
    // An arrow lying flat: a shaft and a head, pointing along the player's heading. The icon is
    // turned 90 degrees about x, so its local y is the heading and local z points down.
    GameObject& shaft = engine.CreateGameObject("Shaft", &icon.transform());
    shaft.layer = kMapMarkerLayer;
    shaft.transform().SetLocalScale({3.5f, 7, 0.5f});
    shaft.transform().SetLocalPosition({0, -1.5f, 0});
    shaft.AddComponent<MeshRenderer>(MeshPrimitives::Box(), material);
    GameObject& head = engine.CreateGameObject("Head", &icon.transform());
    head.layer = kMapMarkerLayer;
    head.transform().SetLocalScale({6, 6, 0.5f});
    head.transform().SetLocalPosition({0, 2.5f, 0});
    head.transform().SetLocalRotation(Rot::Euler(0, 0, 45));
    head.AddComponent<MeshRenderer>(MeshPrimitives::Box(), material);
    return icon;
}

void BuildMiniMap(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    Camera& view = MapCamera(engine, "miniMapView", -70);
    view.targetTexture = RenderTexture::Create(kMiniMapPixels, kMiniMapPixels);
    view.depth = -5;
    hud.mapUI.miniMapView = view;

    // Top right, under the store buttons and above the touch layout's kick button.
    GameObject& frame = HudWidgets::Panel(engine, mainLayer, "miniMap", {{1, 1}, {-16, -146}, {184, 184}},
                                          Color{0.9f, 0.9f, 0.95f, 0.9f});
    hud.panels.miniMap = frame;
    GameObject& picture =
        HudWidgets::Group(engine, frame, "MiniMapImage", {{0.5f, 0.5f}, {0, 0}, {176, 176}});
    auto& image = picture.AddComponent<UIImage>();
    if (view.targetTexture) image.sprite = view.targetTexture->AsUITexture();
    image.raycastTarget = false;
}

void BuildBigMap(Engine& engine, GameObject& canvas, GameUI& hud) {
    Camera& view = MapCamera(engine, "bigMapView", -340);
    view.transform().SetPositionAndRotation({0, kBigMapHeight, 0}, Rot::Euler(90, 180, 0));
    view.depth = 10;  // over the play view while open
    view.gameObject().SetActive(false);
    hud.mapUI.bigMapView = view;
    hud.mapUI.bigMapViewCamera = view.gameObject();

    // Transparent over the map camera's picture: it catches the drags and holds the controls.
    GameObject& panel = HudWidgets::Fill(engine, canvas, "bigMap", Color{0, 0, 0, 0});
    panel.SetActive(false);
    hud.panels.bigMap = panel;
    auto& mover = panel.AddComponent<MoveMap>();
    mover.bigMapView = view;
    auto& drag = panel.AddComponent<UIDragEvents>();
    drag.onBeginDrag.AddListener(UIAction::Bind(mover, &MoveMap::OnMouseDown));
    drag.onDrag.AddListener(UIAction::Bind(mover, &MoveMap::OnMouseDrag));

    auto& focus = panel.AddComponent<UIFocusScope>();
    focus.onCancel.AddListener(UIAction::Bind(hud, &GameUI::ShowBigMap, false));
    // A bar across the top covers the play HUD's top row while the map is open.
    GameObject& bar = HudWidgets::Panel(engine, panel, "MapControls", {{0.5f, 1}, {0, 0}, {0, 150}},
                                        Color{0.05f, 0.07f, 0.1f, 0.96f});
    auto& barRect = *bar.GetComponent<UIRect>();
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    HudWidgets::Label(engine, bar, "MapTitle", {{0.5f, 0.5f}, {-100, 0}, {300, 60}}, "CITY MAP", 40);
    auto& close = HudWidgets::Button(engine, bar, "btnCloseMap", {{1, 0.5f}, {-20, 0}, {110, 90}}, "X",
                                     UIAction::Bind(hud, &GameUI::ShowBigMap, false), 36,
                                     Color{0.7f, 0.2f, 0.2f, 0.95f});
    focus.firstSelected = close;
    // The size is negative: adding brings the view in.
    HudWidgets::Button(engine, bar, "btnZoomIn", {{1, 0.5f}, {-150, 0}, {110, 90}}, "+",
                       UIAction::Bind(hud, &GameUI::MapSize, 100.0f), 44);
    HudWidgets::Button(engine, bar, "btnZoomOut", {{1, 0.5f}, {-280, 0}, {110, 90}}, "-",
                       UIAction::Bind(hud, &GameUI::MapSize, -100.0f), 44);
    GameObject& hint = HudWidgets::Panel(engine, panel, "MapHint", {{0.5f, 0}, {0, 60}, {620, 34}});
    HudWidgets::Label(engine, hint, "Text", {{0.5f, 0.5f}, {0, 0}, {620, 34}},
                      "Drag to move the map   + and - zoom   Esc closes", 18);
}

}  // namespace

void BuildMaps(Engine& engine, GameObject& canvas, GameObject& mainLayer, GameUI& hud) {
    GameObject& plane = engine.CreateGameObject("MapPlane");
    plane.transform().SetPosition({0, kMapPlaneHeight, 0});
    hud.mapUI.mapPlane = &plane.transform();
    GameObject& icon = PlayerIcon(engine);
    hud.mapUI.playerIcon = icon;
    GameUI::instPlayerIcon = icon;
    BuildMiniMap(engine, mainLayer, hud);
    BuildBigMap(engine, canvas, hud);
}

}  // namespace hc::HudParts
