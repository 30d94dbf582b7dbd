#pragma once
// The pieces HudBuilder puts together, one file each.
namespace hc {

class Engine;
class GameObject;
class GameUI;

namespace HudParts {

constexpr int kMapMarkerLayer = 10;

// Minimap (camera into a texture), the player's map icon, the big map with zoom and drag.
void BuildMaps(Engine& engine, GameObject& canvas, GameObject& mainLayer, GameUI& hud);
// Pause, help, out-of-ammo, game over and the first-play picture.
void BuildPanels(Engine& engine, GameObject& canvas, GameObject& mainLayer, GameUI& hud);
// Speed, gear, tachometer and boost, and the in-car music buttons.
void BuildDashboard(Engine& engine, GameObject& mainLayer, GameUI& hud);

}  // namespace HudParts
}  // namespace hc
