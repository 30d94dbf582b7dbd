#include "content/Scenes.h"

#include "content/gameplay/GameplayScene.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
struct SceneEntry {
    const char* name;
    GameplayLayout layout;
};
constexpr SceneEntry kScenes[] = {{"GamePlay", GameplayLayout::City},
                                  {"GamePlay 2", GameplayLayout::Harbour}};
}  // namespace

void RegisterScenes(Engine& engine) {
    for (const SceneEntry& scene : kScenes) {
        const GameplayLayout layout = scene.layout;
        engine.RegisterScene(scene.name, [layout](Engine& e) { BuildGameplayScene(e, layout); });
    }
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& scene : kScenes) names.emplace_back(scene.name);
    return names;
}

std::string FirstScene() {
    return "GamePlay";
}

}  // namespace hc
