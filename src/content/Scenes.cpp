#include "content/Scenes.h"

#include "content/gameplay/GameplayScene.h"
#include "platform/core/Engine.h"

namespace hc {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene("GamePlay", [](Engine& e) { BuildGameplayScene(e, GameplayLayout::City); });
    engine.RegisterScene("GamePlay 2", [](Engine& e) { BuildGameplayScene(e, GameplayLayout::Harbour); });
}

std::string FirstScene() { return "GamePlay"; }

}  // namespace hc
