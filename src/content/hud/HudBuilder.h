#pragma once
// The play HUD of both gameplay scenes: one canvas on the 1280 x 720 design, with the main layer
// (bars, counters, minimap, buttons, dashboard, control hints), the big map, and the pause, help,
// out-of-ammo and game-over panels, all wired to the scene's GameUI.
namespace hc {

class Camera;
class Engine;
class GameObject;

// The get-in prompt on the main layer, named so the driving set-up can find it: "F   GET IN" with
// keys, an empty stand-in for the touch layout's own zone.
inline constexpr const char* kGetInPromptName = "GetInVehicle";

// Built inactive: play switches it on.
GameObject& BuildHud(Engine& engine);
// The map cameras see the player's map icon; the main camera must not.
void HideMapMarkers(Camera& camera);

}  // namespace hc
