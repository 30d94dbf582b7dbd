/*
 * Creates the objects that serve ads and attaches sequencers to the panels where ads are asked
 * for. Both scene helpers add the services first and the sequencers after them, an order to keep
 * when adding panels.
 */
#include "content/ads/AdObjects.h"

#include "ads/AdMob_TQX.h"
#include "ads/AdsCaller_TQX.h"
#include "ads/AdsConfig.h"
#include "ads/AdsIds_TQX.h"
#include "ads/CheckInternetConnectivity_TQX.h"
#include "ads/Lovin_TQX.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"

namespace hc {

// Before any panel that asks for an ad is enabled.
void AddAdServices(Engine& engine) {
    engine.CreateGameObject("AdsIds").AddComponent<AdsIds_TQX>().Configure();
    engine.CreateGameObject("InternetConnectivity").AddComponent<CheckInternetConnectivity_TQX>().address =
        AdsConfig::Current().pingAddress;
    // The search comes first because an adapter from an earlier scene may still exist, and a
    // second one must not be added.
    if (!engine.FindObjectOfType<AdMob_TQX>()) engine.CreateGameObject("AdMob").AddComponent<AdMob_TQX>();
    // The network sends its events to this object by its name.
    if (!engine.FindObjectOfType<Lovin_TQX>())
        engine.CreateGameObject("AppLovinEvents").AddComponent<Lovin_TQX>();
}

namespace {

// A null panel is skipped, so a HUD that lacks one of its panels can be passed without a check.
void AddAdsCaller(GameObject* panel, AdLocation location) {
    if (panel) panel->AddComponent<AdsCaller_TQX>().adLocation = location;
}
}  // namespace

void AddGameplayAdObjects(Engine& engine, GameObject& canvas) {
    AddAdServices(engine);
    // A canvas without a GameUI still gets the services, just no sequencers.
    if (GameUI* hud = canvas.GetComponent<GameUI>()) {
        AddAdsCaller(hud->panels.pausePannel.Get(), AdLocation::Pause);
        AddAdsCaller(hud->panels.gameOver.Get(), AdLocation::GameEnd);
    }
}

void AddMenuAdObjects(Engine& engine, GameObject& mainMenuPanel, GameObject& selectionPanel) {
    AddAdServices(engine);
    AddAdsCaller(&mainMenuPanel, AdLocation::MainMenu);
    AddAdsCaller(&selectionPanel, AdLocation::Selection);
}

}  // namespace hc
