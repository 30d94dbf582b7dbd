#pragma once
// The menu's settings panel: graphics quality and sound volume on its general page, the back
// button, and Escape backing out. Further pages go into the returned panel (its "SettingsBox"
// child holds the pages; the general one is "SettingsGeneral").
namespace hc {

class Engine;
class GameObject;
class MainMenu;

GameObject& BuildSettingsPanel(Engine& engine, GameObject& canvas, MainMenu& menu);

}  // namespace hc
