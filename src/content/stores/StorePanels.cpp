/*
 * Assembles the shops on the HUD's canvas and links them to each other. BuildStorePanels builds
 * the video store, then the in-game store, then the gun store, and last adds the HUD buttons that
 * open the first two. Focus is the shared helper with which the panels get their keyboard control.
 */
#include "content/stores/StorePanels.h"

#include "content/hud/HudWidgets.h"
#include "content/stores/StoreParts.h"
#include "hud/GamePlayStore.h"
#include "hud/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "screens/Store.h"
#include "screens/WatchVideoStore.h"

namespace hc {

namespace StoreParts {

// The scope is added to the given object itself, so call this once for each screen or notice.
UIFocusScope& Focus(GameObject& screen, UIButton& first, UIAction cancel) {
    auto& scope = screen.AddComponent<UIFocusScope>();
    scope.firstSelected = first;
    scope.onCancel.AddListener(std::move(cancel));
    return scope;
}

}  // namespace StoreParts

namespace {

// Top right of the main layer, clear of the minimap, the status and the top buttons.
void BuildShopButtons(Engine& engine, GameObject& mainLayer, GamePlayStore& store, WatchVideoStore& videos) {
    GameObject& column =
        HudWidgets::Group(engine, mainLayer, "StoreButtons", {{1, 1}, {-16, -16}, {180, 124}});
    // The object's name is also the string BtnClick receives, here and for the button below.
    HudWidgets::Button(engine, column, "btnInGamePannel", {{0.5f, 1}, {0, 0}, {180, 56}}, "STORE",
                       UIAction::Bind(store, &GamePlayStore::BtnClick, "btnInGamePannel"), 26,
                       Color{0.85f, 0.45f, 0.1f, 0.95f});
    HudWidgets::Button(engine, column, "BtnWatchVideoPannel", {{0.5f, 0}, {0, 0}, {180, 56}}, "FREE COINS",
                       UIAction::Bind(videos, &WatchVideoStore::BtnClick, "BtnWatchVideoPannel"), 24,
                       StoreParts::kBuyColor);
}

}  // namespace

void BuildStorePanels(Engine& engine, GameObject& canvas) {
    GameUI* hud = canvas.GetComponent<GameUI>();
    GameObject* mainLayer = hud ? hud->panels.mainPannel.Get() : nullptr;
    // Without a GameUI or its main layer nothing is built at all, not even in part.
    if (!hud || !mainLayer) return;
    // Comes first because the in-game store binds a button to it.
    WatchVideoStore& videos = StoreParts::BuildVideoStore(engine, canvas, *hud);
    GamePlayStore& store = StoreParts::BuildInGameStore(engine, canvas, *hud, videos);
    Store& gunStore = StoreParts::BuildGunStore(engine, canvas, *hud);
    // The two stores refer to each other's screens, so these links can only be set once both
    // exist.
    videos.gunStore = gunStore.gunStor;
    gunStore.WatchVideoPannel = videos.videoStore;
    BuildShopButtons(engine, *mainLayer, store, videos);
}

}  // namespace hc
