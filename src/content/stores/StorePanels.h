#pragma once
// The shops of the play HUD: the in-game store (ammunition packs and health, opened from the
// HUD's "btnInGamePannel"), the gun store (opened by the HUD's "btnGunShop" at a gun-shop point,
// with its rack of items and the camera that looks at it) and the rewarded-video store ("FREE
// COINS", also reached from the gun store). Everything is built on the HUD's canvas and wired to
// the canvas's GameUI; the rack sits far above the city, where only the store camera sees it.
namespace hc {

class Engine;
class GameObject;

void BuildStorePanels(Engine& engine, GameObject& canvas);

}  // namespace hc
