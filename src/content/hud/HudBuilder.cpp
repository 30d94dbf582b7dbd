/*
 * Builds the play canvas as a tree of widgets and records the parts that change during play in the
 * canvas's GameUI, which also receives the button actions. BuildHud makes the canvas, the GameUI
 * and the main layer first, because the section builders parent their widgets to them and bind to
 * that GameUI. The control mode is read while building, so the hints and the get-in prompt keep
 * the form they were built with. BuildGetInPrompt runs after BuildHud and finds the main layer
 * again by its object name.
 */
#include "content/hud/HudBuilder.h"

#include "content/ContentSettings.h"
#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "content/stores/StorePanels.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

using HudWidgets::Place;

const Color kHealthColor{0.86f, 0.16f, 0.18f, 1};
const Color kStaminaColor{0.98f, 0.78f, 0.18f, 1};

void BuildStatus(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Top left, clear of the population overlay: bars, then ammunition and coins.
    GameObject& status = HudWidgets::Group(engine, mainLayer, "Status", {{0, 1}, {206, -16}, {290, 118}});
    // Each bar starts at 94, past its 90-wide label, and is 196 wide, so it ends at 290, the full
    // width of the group.
    HudWidgets::Label(engine, status, "HealthLabel", {{0, 1}, {0, 0}, {90, 26}}, "HEALTH", 18, 3);
    hud.healthBar = HudWidgets::Bar(engine, status, "healthBar", {{0, 1}, {94, -2}, {196, 22}}, kHealthColor);
    GameObject& stamina = HudWidgets::Group(engine, status, "Staminapannel", {{0, 1}, {0, -32}, {290, 22}});
    // The stored object is the whole row, so switching it off takes the label and the bar away
    // together.
    hud.panels.Staminapannel = stamina;
    HudWidgets::Label(engine, stamina, "StaminaLabel", {{0, 1}, {0, 0}, {90, 22}}, "STAMINA", 18, 3);
    hud.staminaBar =
        HudWidgets::Bar(engine, stamina, "staminaBar", {{0, 1}, {94, -2}, {196, 16}}, kStaminaColor);

    // Four columns share the 290 units: 8 to 68, 70 to 134, 136 to 200 and 200 to 288. Widening
    // one means moving the ones to its right.
    GameObject& counters = HudWidgets::Panel(engine, status, "Counters", {{0, 1}, {0, -62}, {290, 46}});
    HudWidgets::Label(engine, counters, "AmmoLabel", {{0, 0.5f}, {8, 0}, {60, 40}}, "AMMO", 18, 3);
    hud.panels.AmmoText =
        HudWidgets::Label(engine, counters, "AmmoText", {{0, 0.5f}, {70, 0}, {64, 40}}, "0", 28, 3);
    HudWidgets::Label(engine, counters, "CoinsLabel", {{0, 0.5f}, {136, 0}, {64, 40}}, "COINS", 18, 3);
    hud.panels.money =
        HudWidgets::Label(engine, counters, "money", {{0, 0.5f}, {200, 0}, {88, 40}}, "0", 28, 3);
    hud.panels.AmmoText->color = Color{1, 0.9f, 0.55f, 1};
    hud.panels.money->color = Color{1, 0.85f, 0.2f, 1};
}

void BuildTopButtons(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Right of the centre, between the status and the store buttons at any width.
    GameObject& row = HudWidgets::Group(engine, mainLayer, "TopButtons", {{0.5f, 1}, {110, -16}, {270, 56}});
    // The three buttons span 0 to 80, 90 to 180 and 190 to 270 of the row, 10 units apart. The
    // name bound to btnClick is the only thing that tells its callers apart, so it has to stay in
    // step with GameUI.
    HudWidgets::Button(engine, row, "btnPause", {{0, 0.5f}, {0, 0}, {80, 56}}, "II",
                       UIAction::Bind(hud, &GameUI::btnClick, "btnPause"), 28);
    HudWidgets::Button(engine, row, "btnMap", {{0.5f, 0.5f}, {0, 0}, {90, 56}}, "MAP",
                       UIAction::Bind(hud, &GameUI::ShowBigMap, true), 24);
    HudWidgets::Button(engine, row, "btnHelp", {{1, 0.5f}, {0, 0}, {80, 56}}, "?",
                       UIAction::Bind(hud, &GameUI::btnClick, "btnHelp"), 30);
}

void BuildShopButton(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Shown at a gun-shop point; between the joystick and the action buttons in touch mode.
    UIButton& shop = HudWidgets::Button(engine, mainLayer, "btnGunShop", {{0.5f, 0}, {0, 150}, {260, 70}},
                                        "GUN SHOP", UIAction::Bind(hud, &GameUI::btnClick, "btnGunShop"), 28,
                                        Color{0.85f, 0.45f, 0.1f, 0.95f});
    shop.gameObject().SetActive(false);
    hud.panels.ShopButton = shop.gameObject();
}

// The control panels hold the key hints; with the touch layout its own zones are the controls.
void BuildControlHints(Engine& engine, GameObject& mainLayer, GameUI& hud) {
    // Only the text depends on the mode. Both groups below are built either way, so the GameUI
    // references are set with the touch layout too.
    const bool keys = ContentSettings::controlMode != ControlMode::touch;
    // Above the banner strip.
    const Place strip{{0.5f, 0}, {0, 60}, {900, 30}};
    auto hint = [&](GameObject& panel, const char* text) {
        if (keys)
            HudWidgets::Label(engine, panel, "Hint", {{0.5f, 0.5f}, {0, 0}, {900, 30}}, text, 18).color =
                Color{1, 1, 1, 0.75f};
    };
    GameObject& onFoot = HudWidgets::Group(engine, mainLayer, "playerControl", strip);
    hint(onFoot,
         "WASD move   Shift sprint   Space jump   X punch   Z kick   V fire   Q next gun   Esc pause");
    hud.panels.playerControl = onFoot;
    GameObject& driving = HudWidgets::Group(engine, mainLayer, "vehicleControl", strip);
    hint(driving, "W throttle   S brake   A D steer   Space hand brake   Esc pause");
    // Both groups lie on the same strip, so one has to be hidden or the two hints would print over
    // each other; play starts with the on-foot one.
    driving.SetActive(false);
    hud.panels.vehicleControl = driving;
}

}  // namespace

GameObject& BuildHud(Engine& engine) {
    GameObject& canvasObject = engine.CreateGameObject("Canvas");
    canvasObject.SetActive(false);  // switched on when play starts
    canvasObject.AddComponent<Canvas>();
    // Added before any section is built, since the builders fill its fields and bind their actions
    // to it.
    auto& hud = canvasObject.AddComponent<GameUI>();

    GameObject& mainLayer = engine.CreateGameObject("mainPannel", &canvasObject.transform());
    mainLayer.AddComponent<UIRect>().Stretch();
    hud.panels.mainPannel = mainLayer;
    auto& focus = mainLayer.AddComponent<UIFocusScope>();
    focus.modal = false;  // arrows and pad buttons steer the player here
    // Cancel on the main layer makes the same call as the pause button, so both ways of pausing
    // share one path.
    focus.onCancel.AddListener(UIAction::Bind(hud, &GameUI::btnClick, "btnPause"));

    // The order of these calls is also the stacking order among children of one parent, later ones
    // on top. Moving a call can put a panel under something it should cover.
    BuildStatus(engine, mainLayer, hud);
    BuildTopButtons(engine, mainLayer, hud);
    BuildShopButton(engine, mainLayer, hud);
    BuildControlHints(engine, mainLayer, hud);
    HudParts::BuildDashboard(engine, mainLayer, hud);
    HudParts::BuildMaps(engine, canvasObject, mainLayer, hud);
    BuildStorePanels(engine, canvasObject);  // under the pause and game-over panels
    HudParts::BuildPanels(engine, canvasObject, mainLayer, hud);
    return canvasObject;
}

// The name looked up here must match the one BuildHud gives the main layer. If it is not found,
// the prompt hangs on the canvas itself and no longer hides with the main layer.
GameObject& BuildGetInPrompt(Engine& engine, GameObject& hud) {
    Transform* main = hud.transform().Find("mainPannel");
    GameObject& layer = main ? main->gameObject() : hud;
    // Occupies 230 to 286 above the bottom edge, 10 units over the gun-shop button, which ends at
    // 150 + 70 = 220.
    const Place where{{0.5f, 0}, {0, 230}, {300, 56}};
    // The touch layout has its own get-in zone: there the object only carries the shown state.
    GameObject& prompt =
        ContentSettings::controlMode == ControlMode::touch
            ? HudWidgets::Group(engine, layer, "GetInVehicle", where)
            : HudWidgets::Label(engine, layer, "GetInVehicle", where, "F   GET IN", 30).gameObject();
    prompt.SetActive(false);
    return prompt;
}

void HideMapMarkers(Camera& camera) {
    // Clears the single bit 1 << 10 and keeps the other layers as they were, so calling it twice
    // changes nothing more.
    camera.cullingMask &= ~(1u << HudParts::kMapMarkerLayer);
}

}  // namespace hc
