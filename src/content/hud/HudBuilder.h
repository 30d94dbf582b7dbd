#pragma once
// The play HUD of both gameplay scenes: one canvas on the 1280 x 720 design, with the main layer
// (bars, counters, minimap, buttons, dashboard, control hints), the big map, and the pause, help,
// out-of-ammo and game-over panels, all wired to the scene's GameUI.
namespace hc {

class Camera;
class Engine;
class GameObject;

// Built inactive: play switches it on.
GameObject& BuildHud(Engine& engine);
// The get-in prompt on the HUD's main layer, hidden: "F   GET IN" with keys, an empty stand-in
// for the touch layout's own zone.
GameObject& BuildGetInPrompt(Engine& engine, GameObject& hud);
// The map cameras see the player's map icon; the main camera must not.
void HideMapMarkers(Camera& camera);

}  // namespace hc
