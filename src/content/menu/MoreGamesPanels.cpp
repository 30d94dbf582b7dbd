/*
 * Builds the more-games icons and ties each to a component on the same object, which handles its
 * input. The menu gets a single icon that can be clicked, dragged or closed; the game-over panel
 * gets a row of three that can just be clicked.
 */
#include "content/menu/MoreGamesPanels.h"

#include <string>

#include "content/hud/HudWidgets.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragEvents.h"
#include "platform/ui/UIImage.h"
#include "screens/MoreGamesForEnd.h"
#include "screens/MoreGamesForMenu.h"

namespace hc {

namespace {
const Color kMoreGamesPlaceholder{0.25f, 0.3f, 0.38f, 1};
}

void AddMoreGamesForMenu(Engine& engine, GameObject& canvas) {
    GameObject& icon = HudWidgets::Panel(engine, canvas, "MoreGamesForMenu",
                                         {{1, 1}, {-40, -110}, {120, 120}}, kMoreGamesPlaceholder);
    auto& panel = icon.AddComponent<MoreGamesForMenu>();
    // Button and drag events share one object, so MoreGamesForMenu receives both the click and the
    // three stages of a drag.
    icon.AddComponent<UIButton>().onClick.AddListener(UIAction::Bind(panel, &MoreGamesForMenu::ImageClicked));
    auto& drag = icon.AddComponent<UIDragEvents>();
    drag.onBeginDrag.AddListener(UIAction::Bind(panel, &MoreGamesForMenu::BeginDrag));
    drag.onDrag.AddListener(UIAction::Bind(panel, &MoreGamesForMenu::Drag));
    drag.onEndDrag.AddListener(UIAction::Bind(panel, &MoreGamesForMenu::EndDrag));
    HudWidgets::Label(engine, icon, "MoreGamesCaption", {{0.5f, 0}, {0, -30}, {160, 26}}, "MORE GAMES", 18);
    // A child of the icon, so it moves and hides along with it.
    HudWidgets::Button(engine, icon, "btnCrossMoreGames", {{1, 1}, {14, 14}, {34, 34}}, "x",
                       UIAction::Bind(panel, &MoreGamesForMenu::Cross), 20,
                       Color{0.55f, 0.16f, 0.14f, 0.95f});
}

void AddMoreGamesForEnd(Engine& engine, GameObject& gameOverPanel) {
    GameObject& row =
        HudWidgets::Group(engine, gameOverPanel, "MoreGamesForEnd", {{0.5f, 0}, {0, 40}, {420, 120}});
    for (int slot = 1; slot <= 3; ++slot) {
        GameObject& icon = HudWidgets::Panel(
            engine, row, "MoreGamesSlot" + std::to_string(slot),
            {{0.5f, 0.5f}, {static_cast<float>(slot - 2) * 140, 0}, {110, 110}}, kMoreGamesPlaceholder);
        auto& end = icon.AddComponent<MoreGamesForEnd>();
        // Counts from 1, not from 0, and tells the three otherwise identical components apart.
        end.itemNumber = slot;
        icon.AddComponent<UIButton>().onClick.AddListener(
            UIAction::Bind(end, &MoreGamesForEnd::ImageClicked));
    }
}

}  // namespace hc
