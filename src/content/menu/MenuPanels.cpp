/*
 * Builds two screens whose buttons mostly report to MainMenu::BtnClick with a string that says
 * which one was pressed. The menu column is generated from a table, with MenuColumnAction choosing
 * the handler for each entry; the confirmation box is laid out by hand. Both panels carry a
 * UIFocusScope for keyboard and pad use.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/MenuLook.h"
#include "core/ApplicationManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "screens/MainMenu.h"

namespace hc {

namespace {

using HudWidgets::Place;

struct MenuEntry {
    // Serves as the object's name and as the key MenuColumnAction compares, so renaming an entry
    // can change what its button does.
    const char* name;
    const char* caption;
};

// Top to bottom; the dispatcher's buttons first.
constexpr MenuEntry kMenuColumn[] = {
    {"PlayPrevious", "CONTINUE"},   {"btnPlay", "NEW GAME"},     {"btnSetting", "SETTINGS"},
    {"btnVideo", "FREE COINS"},     {"btnIntro", "WATCH INTRO"}, {"btnRateUs", "RATE US"},
    {"btnMoreGames", "MORE GAMES"}, {"btnQuit", "QUIT"},
};

UIAction MenuColumnAction(const MenuEntry& entry, MainMenu& menu, ApplicationManager& app) {
    // Made a std::string so that the comparisons below test the text, not the pointers.
    const std::string name = entry.name;
    if (name == "btnVideo") return UIAction::Bind(menu, &MainMenu::BtnWatchVideo);
    if (name == "btnMoreGames") return UIAction::Bind(menu, &MainMenu::MoreGames);
    if (name == "btnQuit") return UIAction::Bind(app, &ApplicationManager::Quit);
    // The engine is looked up at the click, so the callback holds no reference from build time.
    if (name == "btnIntro") return UIAction::Call([] { Engine::Current().LoadScene("Intro"); });
    // Names not matched above, such as "btnPlay" or "btnSetting", are passed on as they are; a new
    // entry needs either a case here or one in BtnClick.
    return UIAction::Bind(menu, &MainMenu::BtnClick, name);
}

}  // namespace

GameObject& BuildMainMenuPanel(Engine& engine, GameObject& canvas, MainMenu& menu, ApplicationManager& app) {
    GameObject& panel = HudWidgets::Group(engine, canvas, "MainMenu", {{0, 0.5f}, {0, 0}, {460, 720}});
    HudWidgets::Fill(engine, panel, "MainMenuShade", Color{0.02f, 0.03f, 0.05f, 0.72f});
    MenuLook::Title(engine, panel, {{0.5f, 1}, {0, -40}, {420, 90}}, 56);

    auto& scope = panel.AddComponent<UIFocusScope>();
    float y = -170;
    for (const MenuEntry& entry : kMenuColumn) {
        UIButton& button = HudWidgets::Button(engine, panel, entry.name, {{0.5f, 1}, {0, y}, {340, 52}},
                                              entry.caption, MenuColumnAction(entry, menu, app), 24);
        // Taken once, by the top entry, so CONTINUE has the focus when the menu opens.
        if (!scope.firstSelected) scope.firstSelected = button;
        // A step of 64 under buttons 52 high leaves gaps of 12. Eight entries run from -170 to
        // -618, which nearly fills the 720-high panel, so there is no room for a ninth at this
        // spacing.
        y -= 64;
    }
    return panel;
}

GameObject& BuildLostDataPanel(Engine& engine, GameObject& canvas, MainMenu& menu) {
    GameObject& shade =
        HudWidgets::Group(engine, canvas, "lostDataPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    // Starts hidden; the caller stores the returned panel in MainMenu::lostDataPannel.
    shade.SetActive(false);
    HudWidgets::Fill(engine, shade, "lostDataShade", MenuLook::kDim);
    GameObject& box = HudWidgets::Panel(engine, shade, "lostDataBox", {{0.5f, 0.5f}, {0, 0}, {620, 300}});
    HudWidgets::Label(engine, box, "lostDataTitle", {{0.5f, 1}, {0, -24}, {560, 50}}, "START A NEW GAME?",
                      34);
    HudWidgets::Label(engine, box, "lostDataText", {{0.5f, 1}, {0, -84}, {560, 80}},
                      "Your coins, guns and ammunition will be lost.\nYour characters stay yours.", 22);
    UIButton& no = HudWidgets::Button(engine, box, "btnNo", {{0.5f, 0}, {-130, 36}, {200, 56}}, "NO",
                                      UIAction::Bind(menu, &MainMenu::BtnClick, "btnNo"));
    HudWidgets::Button(engine, box, "btnYes", {{0.5f, 0}, {130, 36}, {200, 56}}, "YES",
                       UIAction::Bind(menu, &MainMenu::BtnClick, "btnYes"), 26, MenuLook::kLocked);
    auto& scope = shade.AddComponent<UIFocusScope>();
    scope.firstSelected = no;  // the safe answer
    // Cancel sends the same string as the NO button, so backing out and answering no take one
    // path.
    scope.onCancel.AddListener(UIAction::Bind(menu, &MainMenu::BtnClick, "btnNo"));
    return shade;
}

}  // namespace hc
