/*
 * Builds the store that opens during play, with its ammunition packs, health offers and three
 * notices, and binds them to a GamePlayStore. The component sits on an object of its own, apart
 * from the screen it controls. Packs are told apart by index, health offers by item name, and the
 * other buttons by the string they pass to BtnClick. The strings and the table order therefore
 * have to agree with what GamePlayStore expects.
 */
#include <initializer_list>
#include <iterator>
#include <string>

#include "content/hud/HudWidgets.h"
#include "content/stores/StoreParts.h"
#include "hud/GamePlayStore.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "screens/TouchControlsHider.h"
#include "screens/WatchVideoStore.h"

namespace hc::StoreParts {

namespace {

struct AmmoPack {
    int rounds;
    int price;
};
// The position in this table is the number itemBtnClick receives. Larger packs cost less per
// round: 150 / 30 = 5, then 4.5, then 4.
constexpr AmmoPack kAmmoPacks[] = {{30, 150}, {100, 450}, {250, 1000}};

struct HealthOffer {
    const char* item;  // the store's item name, and the button's
    const char* text;
};
// The first string has to match a name in GamePlayStore::kHealthItems letter for letter,
// \"Quater\" included. A row without a match would get no price tag.
constexpr HealthOffer kHealthOffers[] = {
    {"Quater", "QUARTER  (25)"}, {"Half", "HALF  (50)"}, {"Full", "FULL  (100)"}};

// References to widgets that already live in the scene; the struct owns neither of them.
struct StoreRowParts {
    UIButton& button;
    UIText& what;
};

// Rows are 84 apart and 72 high, which leaves a gap of 12: row 0 is at -60, row 1 at -144, row 2
// at -228. The button's own caption stays empty because the text is a separate label on the left,
// with the right side free for PriceTag.
StoreRowParts StoreRow(Engine& engine, GameObject& column, const std::string& name, int row,
                       const std::string& text, UIAction action) {
    UIButton& button = HudWidgets::Button(
        engine, column, name, {{0.5f, 1}, {0, -60.0f - 84.0f * row}, {400, 72}}, "", std::move(action));
    UIText& what =
        HudWidgets::Label(engine, button.gameObject(), "What", {{0, 0.5f}, {18, 0}, {260, 60}}, text, 26, 3);
    return {button, what};
}

// The tag is a child of the row's button, so it moves and hides with it.
UIText& PriceTag(Engine& engine, UIButton& row, const std::string& text) {
    UIText& price =
        HudWidgets::Label(engine, row.gameObject(), "Price", {{1, 0.5f}, {-18, 0}, {120, 60}}, text, 28, 5);
    price.color = kCoinColor;
    return price;
}

struct NoticeButton {
    const char* name;  // also what the store's BtnClick is told
    const char* caption;
};

// A small card over the store with its message and the buttons that close it; the first one is
// also what Esc does.
GameObject& Notice(Engine& engine, GameObject& screen, GamePlayStore& store, const std::string& name,
                   const std::string& message, std::initializer_list<NoticeButton> buttons) {
    // The name is given to the dimming layer, which is also what is returned and later shown; the
    // card inside only adds a suffix.
    GameObject& dim = HudWidgets::Fill(engine, screen, name, kDim);
    dim.SetActive(false);
    GameObject& card = HudWidgets::Panel(engine, dim, name + "Card", {{0.5f, 0.5f}, {0, 0}, {600, 250}});
    HudWidgets::Label(engine, card, "Message", {{0.5f, 1}, {0, -24}, {560, 110}}, message, 32);
    const float width = 260, gap = 20;
    // Centres the row of buttons. One button is at 0; two are at -140 and 140. Three would need 3
    // * 260 + 2 * 20 = 820, more than the card's width of 600.
    float x = -(width + gap) * (static_cast<float>(buttons.size()) - 1) / 2;
    UIButton* first = nullptr;
    for (const NoticeButton& b : buttons) {
        UIButton& button =
            HudWidgets::Button(engine, card, b.name, {{0.5f, 0}, {x, 24}, {width, 64}}, b.caption,
                               UIAction::Bind(store, &GamePlayStore::BtnClick, b.name), 26,
                               first ? kGreyColor : HudWidgets::kButtonColor);
        // Set after the button is made, so the colour test above still sees null for the first one
        // and gives it the main colour; those after it turn grey.
        if (!first) first = &button;
        x += width + gap;
    }
    // The list must hold at least one button, since the first is used here without a test.
    Focus(dim, *first, UIAction::Bind(store, &GamePlayStore::BtnClick, buttons.begin()->name));
    return dim;
}

}  // namespace

GamePlayStore& BuildInGameStore(Engine& engine, GameObject& canvas, GameUI& hud, WatchVideoStore& videos) {
    // On an object that stays active through play: it stores the rounds when the app loses focus.
    auto& store = engine.CreateGameObject("GamePlayStore", &canvas.transform()).AddComponent<GamePlayStore>();
    // The HUD's main layer, taken from the GameUI, so that field must be set before this function
    // runs.
    store.mainPannel = hud.panels.mainPannel;

    GameObject& screen = HudWidgets::Fill(engine, canvas, "gameplayStore", kDim);
    screen.SetActive(false);
    // The store holds the screen as a separate object, so hiding the screen doesn't switch off the
    // component.
    store.gameplayStore = screen;
    screen.AddComponent<TouchControlsHider>();
    GameObject& card = HudWidgets::Panel(engine, screen, "StoreCard", {{0.5f, 0.5f}, {0, 0}, {900, 600}});
    HudWidgets::Label(engine, card, "Title", {{0.5f, 1}, {0, -14}, {400, 56}}, "STORE", 44);
    HudWidgets::Label(engine, card, "AmmoLabel", {{0, 1}, {30, -24}, {90, 40}}, "AMMO", 22, 3);
    store.ammoText = HudWidgets::Label(engine, card, "ammoText", {{0, 1}, {122, -24}, {120, 40}}, "0", 30, 3);
    HudWidgets::Label(engine, card, "CoinsLabel", {{1, 1}, {-160, -24}, {90, 40}}, "COINS", 22, 5);
    store.moneyText =
        HudWidgets::Label(engine, card, "moneyText", {{1, 1}, {-30, -24}, {130, 40}}, "0", 30, 5);
    store.moneyText->color = kCoinColor;

    GameObject& ammo =
        HudWidgets::Panel(engine, card, "Ammunition", {{0, 1}, {30, -90}, {430, 330}}, Color{1, 1, 1, 0.06f});
    HudWidgets::Label(engine, ammo, "Heading", {{0.5f, 1}, {0, -6}, {400, 44}}, "AMMUNITION", 28);
    UIButton* first = nullptr;
    for (int i = 0; i < static_cast<int>(std::size(kAmmoPacks)); ++i) {
        // The two number lists and the two label lists each grow by one entry per pass, so index i
        // means the same pack in all four and in the button's action.
        store.priceItem.push_back(kAmmoPacks[i].price);
        store.itemStrength.push_back(kAmmoPacks[i].rounds);
        const StoreRowParts row = StoreRow(engine, ammo, "btnAmmoPack" + std::to_string(i), i, "",
                                           UIAction::Bind(store, &GamePlayStore::itemBtnClick, i));
        if (!first) first = &row.button;
        // Filled with the pack's size and price when the store is created.
        store.strenthTextList.push_back(row.what);
        store.priceText.push_back(PriceTag(engine, row.button, ""));
    }

    GameObject& health =
        HudWidgets::Panel(engine, card, "Health", {{1, 1}, {-30, -90}, {430, 414}}, Color{1, 1, 1, 0.06f});
    HudWidgets::Label(engine, health, "Heading", {{0.5f, 1}, {0, -6}, {400, 44}}, "HEALTH", 28);
    // Counts on past the loop: the offers take rows 0 to 2, and the quick refill below takes row
    // 3.
    int row = 0;
    for (const HealthOffer& offer : kHealthOffers) {
        UIButton& button = StoreRow(engine, health, offer.item, row++, offer.text,
                                    UIAction::Bind(store, &GamePlayStore::HealthitemBtnClick, offer.item))
                               .button;
        // Finds the price by name, so the amount shown comes from the store's own table. The
        // std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        for (const GamePlayStore::HealthItem& item : GamePlayStore::kHealthItems) {
            if (std::string(item.name) == offer.item) PriceTag(engine, button, std::to_string(item.price));
        }
    }
    // Unlike the offers above, this row goes through BtnClick and has its own price constant.
    UIButton& refill = StoreRow(engine, health, "btnHealth", row, "QUICK REFILL",
                                UIAction::Bind(store, &GamePlayStore::BtnClick, "btnHealth"))
                           .button;
    PriceTag(engine, refill, std::to_string(GamePlayStore::kFullHealPrice));

    // The store's own video button only clicks; here it leaves for the free-coins offers.
    UIButton& watch =
        HudWidgets::Button(engine, card, "btnWatchVideo", {{0, 0}, {30, 24}, {300, 64}}, "WATCH VIDEO",
                           UIAction::Bind(store, &GamePlayStore::BtnClick, "btnClose"), 26, kBuyColor);
    // The button carries two actions: it was built with the same one as CLOSE, and this adds the
    // one behind the HUD's FREE COINS button.
    watch.onClick.AddListener(UIAction::Bind(videos, &WatchVideoStore::BtnClick, "BtnWatchVideoPannel"));
    UIButton& close =
        HudWidgets::Button(engine, card, "btnClose", {{1, 0}, {-30, 24}, {240, 64}}, "CLOSE",
                           UIAction::Bind(store, &GamePlayStore::BtnClick, "btnClose"), 28, kGreyColor);
    // With no packs in the table, the focus would start on CLOSE.
    Focus(screen, first ? *first : close, UIAction::Bind(store, &GamePlayStore::BtnClick, "btnClose"));

    // Each notice is a child of the store screen with its own focus scope, and Esc sends the name
    // of its first button.
    store.notEnoghMoneyPannel =
        Notice(engine, screen, store, "notEnoghMoneyPannel", "NOT ENOUGH COINS", {{"btnNotNow", "NOT NOW"}});
    store.playerHeatlhNofiy = Notice(engine, screen, store, "playerHeatlhNofiy",
                                     "YOUR HEALTH IS ALREADY\nAT THAT LEVEL", {{"btnOk", "OK"}});
    // CONTINUE is listed first, so Esc here means going on shopping and not going back to play.
    store.purchaseMsg = Notice(engine, screen, store, "purchaseMsg", "PURCHASE DONE",
                               {{"btnContinue", "CONTINUE"}, {"btnCancel", "BACK TO PLAY"}});
    return store;
}

}  // namespace hc::StoreParts
