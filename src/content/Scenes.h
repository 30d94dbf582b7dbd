#pragma once
// The game's scenes, in build order.
#include <string>

namespace hc {

class Engine;

void RegisterScenes(Engine& engine);
// The scene a plain start of the game opens.
std::string FirstScene();

}  // namespace hc
