/*
 * Builds the settings box of the main menu and wires it to a MainMenu. The quality buttons, the
 * back button and cancel send a string to MainMenu::BtnClick, while the volume bar is handed over
 * as menu.soundBar. The bar starts from AudioListener::volume, and the minus and plus buttons
 * change it through the slider itself. The panel is returned switched off.
 */
#include "content/menu/SettingsPanel.h"

#include "content/menu/MenuLook.h"
#include "content/settings/SettingsPages.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "screens/MainMenu.h"

namespace hc {

namespace {

using HudWidgets::Place;

constexpr float kVolumeStep = 0.1f;

// The track object carries both the dark bar and the UISlider. Fill and handle are made first, as
// its children, so the slider can be given both rects.
UISlider& VolumeSlider(Engine& engine, GameObject& parent, const Place& place) {
    GameObject& track = HudWidgets::Panel(engine, parent, "soundBar", place, Color{0, 0, 0, 0.6f});
    GameObject& fill = engine.CreateGameObject("soundBarFill", &track.transform());
    auto& fillRect = fill.AddComponent<UIRect>();
    fillRect.Stretch();
    auto& fillImage = fill.AddComponent<UIImage>();
    fillImage.color = MenuLook::kAccent;
    // Fill and handle let pointer hits through to the track, where the slider sits.
    fillImage.raycastTarget = false;
    GameObject& handle = engine.CreateGameObject("soundBarHandle", &track.transform());
    auto& handleRect = handle.AddComponent<UIRect>();
    // Taller than the track so it stands out: the 24-high bar used below gets a 40-high handle.
    handleRect.sizeDelta = {22, place.size.y + 16};
    auto& handleImage = handle.AddComponent<UIImage>();
    handleImage.raycastTarget = false;

    auto& slider = track.AddComponent<UISlider>();
    slider.fillRect = fillRect;
    slider.handleRect = handleRect;
    // Shows the volume in force now without counting as a change made by the player.
    slider.SetValueWithoutNotify(AudioListener::volume);
    return slider;
}

// Buttons that move the slider a step, for keyboard and gamepad players.
void VolumeSteps(Engine& engine, GameObject& parent, UISlider& slider, float y) {
    // The actions outlive this call, so they hold a Ref by value and test it before use, not the
    // reference parameter.
    Ref<UISlider> bar = &slider;
    HudWidgets::Button(engine, parent, "btnVolumeDown", {{0.5f, 1}, {-260, y}, {56, 48}}, "-",
                       UIAction::Call([bar] {
                           if (bar) bar->SetValue(bar->value() - kVolumeStep);
                       }),
                       30);
    HudWidgets::Button(engine, parent, "btnVolumeUp", {{0.5f, 1}, {260, y}, {56, 48}}, "+",
                       UIAction::Call([bar] {
                           if (bar) bar->SetValue(bar->value() + kVolumeStep);
                       }),
                       30);
}

}  // namespace

GameObject& BuildSettingsPanel(Engine& engine, GameObject& canvas, MainMenu& menu) {
    GameObject& panel =
        HudWidgets::Group(engine, canvas, "settingPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    // Switched off before it is filled, so what goes inside waits until the panel is shown.
    panel.SetActive(false);
    HudWidgets::Fill(engine, panel, "settingShade", MenuLook::kDim);
    GameObject& box = HudWidgets::Panel(engine, panel, "SettingsBox", {{0.5f, 0.5f}, {0, 0}, {940, 600}});
    HudWidgets::Label(engine, box, "SettingsTitle", {{0.5f, 1}, {0, -18}, {600, 56}}, "SETTINGS", 40);

    GameObject& general =
        HudWidgets::Group(engine, box, "SettingsGeneral", {{0.5f, 1}, {0, -90}, {900, 420}});
    HudWidgets::Label(engine, general, "QualityLabel", {{0.5f, 1}, {0, 0}, {600, 36}}, "GRAPHICS", 24);
    struct QualityButton {
        const char* name;
        const char* caption;
        float x;
        // The MainMenu field that receives this button's image, so one loop can fill three
        // different members.
        Ref<UIImage> MainMenu::*image;
    };
    const QualityButton qualities[] = {{"LowQuality", "LOW", -220, &MainMenu::lowQualBtn},
                                       {"MidQuality", "MEDIUM", 0, &MainMenu::midQualBtn},
                                       {"HighQuality", "HIGH", 220, &MainMenu::highQualBtn}};
    for (const QualityButton& q : qualities) {
        // q.name is both the object's name and the string BtnClick receives; renaming one here
        // renames the other.
        UIButton& button =
            HudWidgets::Button(engine, general, q.name, {{0.5f, 1}, {q.x, -46}, {200, 56}}, q.caption,
                               UIAction::Bind(menu, &MainMenu::BtnClick, std::string(q.name)));
        menu.*q.image = button.gameObject().GetComponent<UIImage>();
    }

    HudWidgets::Label(engine, general, "VolumeLabel", {{0.5f, 1}, {0, -140}, {600, 36}}, "VOLUME", 24);
    UISlider& volume = VolumeSlider(engine, general, {{0.5f, 1}, {0, -196}, {420, 24}});
    menu.soundBar = volume;
    // The bar is 24 high and the buttons 48, so -196 and -184 from the top give both the same
    // middle line, -208.
    VolumeSteps(engine, general, volume, -184);

    UIButton& back = HudWidgets::Button(engine, box, "btnBackSetting", {{0.5f, 0}, {0, 28}, {240, 56}},
                                        "BACK", UIAction::Bind(menu, &MainMenu::BtnClick, "btnBackSetting"));
    auto& scope = panel.AddComponent<UIFocusScope>();
    scope.firstSelected = back;
    // Cancel sends the same string as the back button, so both ways out run the same code.
    scope.onCancel.AddListener(UIAction::Bind(menu, &MainMenu::BtnClick, "btnBackSetting"));
    BuildExtraSettingsPages(engine, panel);
    return panel;
}

}  // namespace hc
