#pragma once
// "Menu": the showroom with the selectable characters, the menu camera gliding between them, and
// the main menu, settings, start-over and character selection screens over it.
namespace hc {

class Engine;

void BuildMenuScene(Engine& engine);

}  // namespace hc
