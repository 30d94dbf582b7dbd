/*
 * Builds the character selection screen around one ObjectSelection component, which receives the
 * showroom's figures and viewpoints, the menu camera, a price list and the widgets it controls.
 * Its buttons call back into that component, except BACK, which goes to MainMenu. The error and
 * loading screens are children of the panel and start hidden, as does the panel itself. Figures,
 * viewpoints, prices and names are separate lists that must keep the same character order.
 */
#include "content/menu/SelectionPanel.h"

#include "content/characters/PlayerTemplates.h"
#include "content/menu/MenuLook.h"
#include "content/menu/MenuShowroom.h"
#include "content/menu/SelectionNameLabel.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuCamera.h"
#include "screens/ObjectSelection.h"

namespace hc {

namespace {

using HudWidgets::Place;

// Character 0 is everyone's from the start.
constexpr int kCharacterPrices[] = {0, 1500, 2500, 4000, 6000, 8000};

// Covers the selection screen with a dimmed box that offers a video or a way back. As a child of
// the selection panel, it can be seen only while that panel is active.
GameObject& SelectionErrorPanel(Engine& engine, GameObject& parent, ObjectSelection& selection) {
    GameObject& shade = HudWidgets::Group(engine, parent, "errorPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    shade.SetActive(false);
    HudWidgets::Fill(engine, shade, "errorShade", MenuLook::kDim);
    GameObject& box = HudWidgets::Panel(engine, shade, "errorBox", {{0.5f, 0.5f}, {0, 0}, {620, 300}});
    HudWidgets::Label(engine, box, "errorTitle", {{0.5f, 1}, {0, -24}, {560, 50}}, "NOT ENOUGH COINS", 34);
    // The 500 is plain text and sets no reward; keep it in step with what the video pays.
    HudWidgets::Label(engine, box, "errorText", {{0.5f, 1}, {0, -84}, {560, 60}},
                      "Watch a video to earn 500 coins.", 22);
    UIButton& video =
        HudWidgets::Button(engine, box, "btnErrorVideo", {{0.5f, 0}, {-140, 36}, {250, 56}}, "WATCH VIDEO",
                           UIAction::Bind(selection, &ObjectSelection::BtnWatchVideo));
    HudWidgets::Button(engine, box, "btnCancel", {{0.5f, 0}, {140, 36}, {220, 56}}, "CANCEL",
                       UIAction::Bind(selection, &ObjectSelection::CancelBtn));
    auto& scope = shade.AddComponent<UIFocusScope>();
    scope.firstSelected = video;
    // With its own scope, cancel here runs CancelBtn, the same as the CANCEL button, instead of
    // the outer panel's way back to the menu.
    scope.onCancel.AddListener(UIAction::Bind(selection, &ObjectSelection::CancelBtn));
    return shade;
}

// Also stores the bar's fill image in selection.loadingbar, so the component needs no lookup to
// show progress.
GameObject& SelectionLoadingPanel(Engine& engine, GameObject& parent, ObjectSelection& selection) {
    GameObject& panel =
        HudWidgets::Group(engine, parent, "loadingPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    panel.SetActive(false);
    HudWidgets::Fill(engine, panel, "loadingBackdrop", MenuLook::kBackdrop);
    MenuLook::Title(engine, panel, {{0.5f, 0.5f}, {0, 60}, {900, 130}}, 80);
    selection.loadingbar = MenuLook::LoadingBar(engine, panel, "loadingbar", {{0.5f, 0}, {0, 90}, {640, 26}});
    HudWidgets::Label(engine, panel, "loadingText", {{0.5f, 0}, {0, 122}, {640, 30}}, "LOADING THE CITY", 20);
    // Loading is one-way: a scope with no buttons keeps the keys off the screens under it.
    panel.AddComponent<UIFocusScope>();
    return panel;
}

}  // namespace

GameObject& BuildSelectionPanel(Engine& engine, GameObject& canvas, MainMenu& menu, const Showroom& showroom,
                                MainMenuCamera& camera) {
    GameObject& panel =
        HudWidgets::Group(engine, canvas, "selectionPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    panel.SetActive(false);
    auto& selection = panel.AddComponent<ObjectSelection>();
    selection.character = showroom.characters;
    selection.camePosList = showroom.viewpoints;
    selection.mainMenuCamera = camera;
    // Makes one price per figure, however many there are. Figure 1 costs 1500, and from index 6 on
    // the last price, 8000, is repeated, so the list is never shorter than the characters.
    for (size_t i = 0; i < showroom.characters.size(); ++i) {
        selection.price.push_back(i < std::size(kCharacterPrices)
                                      ? kCharacterPrices[i]
                                      : kCharacterPrices[std::size(kCharacterPrices) - 1]);
    }

    HudWidgets::Label(engine, panel, "SelectionTitle", {{0.5f, 1}, {0, -24}, {700, 50}},
                      "CHOOSE YOUR CHARACTER", 34);
    auto& naming = panel.AddComponent<SelectionNameLabel>();
    naming.selection = selection;
    // Starts empty; SelectionNameLabel fills it from the index held by ObjectSelection, so the two
    // need no calls between them.
    naming.label =
        HudWidgets::Label(engine, panel, "CharacterName", {{0.5f, 1}, {0, -78}, {500, 44}}, "", 30);
    naming.label->color = MenuLook::kAccent;
    // Read from the same list, in the same order, as the showroom's figures, so an index picks the
    // matching name.
    for (const CharacterLook& look : PlayerLooks()) naming.names.push_back(look.name);
    GameObject& coins = HudWidgets::Panel(engine, panel, "CoinsPanel", {{1, 1}, {-24, -24}, {240, 56}});
    HudWidgets::Label(engine, coins, "CoinsLabel", {{0, 0.5f}, {14, 0}, {90, 40}}, "COINS", 20, 3);
    selection.totalCoins =
        HudWidgets::Label(engine, coins, "totalCoins", {{1, 0.5f}, {-14, 0}, {130, 40}}, "0", 26, 5);

    // The string sent is "btnBackSetting", not the button's own name. Cancel on this panel's scope
    // sends it too, so both ways back stay alike.
    HudWidgets::Button(engine, panel, "btnBack", {{0, 1}, {24, -24}, {150, 56}}, "BACK",
                       UIAction::Bind(menu, &MainMenu::BtnClick, "btnBackSetting"));
    // ObjectSelection holds the game object of each arrow rather than its UIButton, so it can show
    // or hide the whole arrow.
    selection.BtnPrevious =
        HudWidgets::Button(engine, panel, "BtnPrevious", {{0, 0.5f}, {40, 0}, {90, 110}}, "<",
                           UIAction::Bind(selection, &ObjectSelection::PreviousButton), 48)
            .gameObject();
    selection.BtnNext = HudWidgets::Button(engine, panel, "BtnNext", {{1, 0.5f}, {-40, 0}, {90, 110}}, ">",
                                           UIAction::Bind(selection, &ObjectSelection::nextButton), 48)
                            .gameObject();

    UIButton& select = HudWidgets::Button(engine, panel, "selectButton", {{0.5f, 0}, {0, 40}, {280, 64}},
                                          "PLAY", UIAction::Bind(selection, &ObjectSelection::SelectBtn), 30);
    selection.selectButton = select.gameObject();
    // BUY lies exactly over PLAY, so only one of the two should be active. PLAY is the one showing
    // at first, in line with character 0 costing nothing.
    UIButton& buy =
        HudWidgets::Button(engine, panel, "buyButton", {{0.5f, 0}, {0, 40}, {280, 64}}, "BUY",
                           UIAction::Bind(selection, &ObjectSelection::Buy), 30, MenuLook::kLocked);
    buy.gameObject().SetActive(false);
    selection.buyButton = buy.gameObject();
    GameObject& price = HudWidgets::Panel(engine, panel, "pricePannel", {{0.5f, 0}, {0, 120}, {280, 50}});
    // Hidden along with BUY, because the first character has no price to show.
    price.SetActive(false);
    HudWidgets::Label(engine, price, "PriceLabel", {{0, 0.5f}, {14, 0}, {120, 40}}, "LOCKED", 20, 3);
    selection.priceText =
        HudWidgets::Label(engine, price, "priceText", {{1, 0.5f}, {-14, 0}, {140, 40}}, "0", 26, 5);
    selection.pricePannel = price;

    selection.errorPannel = SelectionErrorPanel(engine, panel, selection);
    selection.loadingPannel = SelectionLoadingPanel(engine, panel, selection);

    auto& scope = panel.AddComponent<UIFocusScope>();
    // PLAY has the first focus, so confirming straight away takes the character on show.
    scope.firstSelected = select;
    scope.onCancel.AddListener(UIAction::Bind(menu, &MainMenu::BtnClick, "btnBackSetting"));
    return panel;
}

}  // namespace hc
