#pragma once
// The game's scenes, in build order.
#include <string>
#include <vector>

namespace hc {

class Engine;

void RegisterScenes(Engine& engine);
// Their names, in build order.
std::vector<std::string> SceneNames();
// The scene a plain start of the game opens.
std::string FirstScene();

}  // namespace hc
