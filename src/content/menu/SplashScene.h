#pragma once
// The first scene: the title over a filling bar, then the menu. It also fetches the more-games
// configuration for the panels of later scenes.
namespace hc {

class Engine;

void BuildSplashScene(Engine& engine);

}  // namespace hc
