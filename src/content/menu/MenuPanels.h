#pragma once
// The main menu's own panels: the menu column and the start-over confirmation.
namespace hc {

class ApplicationManager;
class Engine;
class GameObject;
class MainMenu;

GameObject& BuildMainMenuPanel(Engine& engine, GameObject& canvas, MainMenu& menu, ApplicationManager& app);
GameObject& BuildLostDataPanel(Engine& engine, GameObject& canvas, MainMenu& menu);

}  // namespace hc
