/*
 * Builds the gun shop's screen over the 3D rack and connects both to one Store component.
 * BuildGunStore makes the rack first and copies its lists into the Store, then the helpers build
 * the bar, the details, the browse and buy controls and the error card. Each helper puts the
 * widgets that change later into fields of the Store and binds its buttons to the Store's methods.
 * Last, the screen and the Store are registered with the HUD.
 */
#include "content/hud/HudWidgets.h"
#include "content/stores/StoreParts.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "screens/Store.h"
#include "screens/TouchControlsHider.h"

namespace hc::StoreParts {

namespace {

using HudWidgets::Place;

// Handlers are member functions without arguments, so a wrong name fails to compile, unlike the
// stores whose buttons pass a string to BtnClick.
UIButton& StoreButton(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                      const std::string& text, Store& store, void (Store::*handler)(),
                      Color color = HudWidgets::kButtonColor) {
    return HudWidgets::Button(engine, parent, name, place, text, UIAction::Bind(store, handler), 28, color);
}

void BuildTopBar(Engine& engine, GameObject& screen, Store& store) {
    GameObject& bar = HudWidgets::Panel(engine, screen, "TopBar", {{0.5f, 1}, {0, 0}, {1280, 84}});
    // The panel starts with a fixed width of 1280. Spreading the anchors from 0 to 1 ties it to
    // both sides of the screen, and a sizeDelta of 0 across then adds nothing to that width; only
    // the height of 84 stays fixed.
    bar.GetComponent<UIRect>()->anchorMin = {0, 1};
    bar.GetComponent<UIRect>()->anchorMax = {1, 1};
    bar.GetComponent<UIRect>()->sizeDelta = {0, 84};
    HudWidgets::Label(engine, bar, "Title", {{0.5f, 0.5f}, {0, 0}, {400, 60}}, "GUN SHOP", 44);
    HudWidgets::Label(engine, bar, "AmmoLabel", {{1, 0.5f}, {-330, 0}, {80, 40}}, "AMMO", 20, 5);
    // The \"0\" only holds the place; the label is kept in the Store so that the number can be
    // changed.
    store.ammo = HudWidgets::Label(engine, bar, "ammo", {{1, 0.5f}, {-236, 0}, {90, 40}}, "0", 30, 5);
    HudWidgets::Label(engine, bar, "CoinsLabel", {{1, 0.5f}, {-132, 0}, {80, 40}}, "COINS", 20, 5);
    store.totalCoins =
        HudWidgets::Label(engine, bar, "totalCoins", {{1, 0.5f}, {-16, 0}, {110, 40}}, "0", 30, 5);
    store.totalCoins->color = kCoinColor;
}

void BuildDetail(Engine& engine, GameObject& screen, Store& store) {
    // Low on the left, where the rack has no shelf.
    GameObject& card = HudWidgets::Panel(engine, screen, "Detail", {{0, 0}, {16, 172}, {330, 200}});
    GameObject& picture = HudWidgets::Group(engine, card, "imageDetail", {{1, 0.5f}, {-10, 0}, {220, 110}});
    auto& image = picture.AddComponent<UIImage>();
    // The picture takes no pointer input.
    image.raycastTarget = false;
    store.imageDetail = image;
    // Beside the picture's three bars, top to bottom.
    const char* rows[] = {"POWER", "RATE", "CAPACITY"};
    // The labels sit at y 31, 0 and -31 to match the bars. The picture is 200 by 100 pixels shown
    // at 220 by 110, and its bars are 28 pixels apart, so on screen they are 28 * 1.1 = 30.8
    // apart. Changing the bar positions in DetailPicture means changing this step too.
    for (int i = 0; i < 3; ++i)
        HudWidgets::Label(engine, card, rows[i], {{0, 0.5f}, {12, 31.0f - 31.0f * i}, {96, 26}}, rows[i], 16,
                          3);
    HudWidgets::Label(engine, card, "Heading", {{0.5f, 1}, {0, -8}, {300, 30}}, "DETAILS", 22);
}

// Returns the button focused first.
UIButton& BuildBrowseAndBuy(Engine& engine, GameObject& screen, Store& store) {
    GameObject& strip = HudWidgets::Group(engine, screen, "Browse", {{0.5f, 0}, {0, 72}, {700, 80}});
    StoreButton(engine, strip, "PreviousButton", {{0, 0.5f}, {0, 0}, {96, 80}}, "<", store,
                &Store::PreviousButton);
    UIButton& next = StoreButton(engine, strip, "nextButton", {{1, 0.5f}, {0, 0}, {96, 80}}, ">", store,
                                 &Store::nextButton);
    GameObject& nameCard = HudWidgets::Panel(engine, strip, "NameCard", {{0.5f, 0.5f}, {0, 0}, {480, 80}});
    // Empty until an item's name is put in, as is the price below.
    store.item_name =
        HudWidgets::Label(engine, nameCard, "item_name", {{0.5f, 0.5f}, {0, 0}, {460, 70}}, "", 40);

    GameObject& offer = HudWidgets::Group(engine, screen, "Offer", {{0.5f, 0}, {0, 166}, {480, 70}});
    GameObject& pricePannel = HudWidgets::Panel(engine, offer, "pricePannel", {{0, 0.5f}, {0, 0}, {220, 64}});
    HudWidgets::Label(engine, pricePannel, "PriceLabel", {{0, 0.5f}, {12, 0}, {80, 40}}, "PRICE", 20, 3);
    store.priceText =
        HudWidgets::Label(engine, pricePannel, "priceText", {{1, 0.5f}, {-12, 0}, {120, 50}}, "", 32, 5);
    store.priceText->color = kCoinColor;
    // The price card and the Buy button are kept as whole objects, apart from the price text, so
    // each can be switched on or off by itself.
    store.pricePannel = pricePannel;
    store.buyButton = StoreButton(engine, offer, "Buy", {{1, 0.5f}, {0, 0}, {240, 64}}, "BUY", store,
                                  &Store::Buy, kBuyColor)
                          .gameObject();
    StoreButton(engine, screen, "WatchVideo", {{1, 0}, {-16, 172}, {230, 64}}, "FREE COINS", store,
                &Store::WatchVideo, Color{0.85f, 0.45f, 0.1f, 0.95f});
    // Bottom left: clear of the banner in the middle and of the status overlay at the top left.
    StoreButton(engine, screen, "Close", {{0, 0}, {16, 72}, {190, 80}}, "CLOSE", store, &Store::Close,
                kGreyColor);
    return next;
}

// The card lies on a dimming layer that starts hidden. The layer is a child of the shop screen, so
// it can't show while the shop is closed.
GameObject& BuildError(Engine& engine, GameObject& screen, Store& store) {
    GameObject& dim = HudWidgets::Fill(engine, screen, "errorPannel", kDim);
    dim.SetActive(false);
    GameObject& card = HudWidgets::Panel(engine, dim, "errorPannelCard", {{0.5f, 0.5f}, {0, 0}, {600, 260}});
    HudWidgets::Label(engine, card, "Message", {{0.5f, 1}, {0, -24}, {560, 110}},
                      "NOT ENOUGH COINS\nWatch videos for free coins.", 30);
    UIButton& ok = StoreButton(engine, card, "CancelBtn", {{0.5f, 0}, {-140, 24}, {260, 64}}, "OK", store,
                               &Store::CancelBtn);
    StoreButton(engine, card, "WatchVideoError", {{0.5f, 0}, {140, 24}, {260, 64}}, "FREE COINS", store,
                &Store::WatchVideo, kBuyColor);
    // The focus scope is on the dimming layer, so it comes and goes with the message. Esc does the
    // same as OK.
    Focus(dim, ok, UIAction::Bind(store, &Store::CancelBtn));
    return dim;
}

}  // namespace

Store& BuildGunStore(Engine& engine, GameObject& canvas, GameUI& hud) {
    GunRack rack = BuildGunRack(engine);
    GameObject& screen = engine.CreateGameObject("GunShopPannel", &canvas.transform());
    screen.AddComponent<UIRect>().Stretch();
    // Switched off before the Store is added, so the component isn't active while its fields are
    // still empty.
    screen.SetActive(false);
    auto& store = screen.AddComponent<Store>();
    screen.AddComponent<TouchControlsHider>();
    // These five lists share the rack's index, so they must keep the same length and order.
    store.Items = rack.items;
    store.ItemsPos = rack.places;
    store.ItemName = rack.names;
    store.price = rack.prices;
    store.sprit_Detail = rack.details;
    store.targetPos = rack.displayPoint;
    store.weaponCamera = rack.camera;
    // Both fields name the same object, so switching one switches the other.
    store.weaponMenu = screen;
    store.gunStor = screen;
    store.MainControl = hud.panels.mainPannel;

    BuildTopBar(engine, screen, store);
    BuildDetail(engine, screen, store);
    UIButton& first = BuildBrowseAndBuy(engine, screen, store);
    store.errorPannel = BuildError(engine, screen, store);
    // Browsing starts on the next button, and Esc closes the shop.
    Focus(screen, first, UIAction::Bind(store, &Store::Close));

    // The HUD needs both: the component to call and the screen to show.
    hud.store = store;
    hud.panels.GunShopPannel = screen;
    return store;
}

}  // namespace hc::StoreParts
