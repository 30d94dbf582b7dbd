#pragma once
// The more-games icons: the menu's rotating, draggable icon and the three slots of the game-end
// screen. Both stay hidden unless the stored configuration allows them.
namespace hc {

class Engine;
class GameObject;

// Top right of the menu canvas.
void AddMoreGamesForMenu(Engine& engine, GameObject& canvas);
// A row of three slots (apps 1-3, or 4-6 on every other game-end screen) near the bottom of the
// game-over panel.
void AddMoreGamesForEnd(Engine& engine, GameObject& gameOverPanel);

}  // namespace hc
