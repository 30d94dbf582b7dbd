#pragma once
// The character selection screen over the showroom: browse buttons, coins, price and buy or
// select, the too-few-coins panel with its video offer, and the loading panel.
namespace hc {

class Engine;
class GameObject;
class MainMenu;
class MainMenuCamera;
struct Showroom;

GameObject& BuildSelectionPanel(Engine& engine, GameObject& canvas, MainMenu& menu, const Showroom& showroom,
                                MainMenuCamera& camera);

}  // namespace hc
