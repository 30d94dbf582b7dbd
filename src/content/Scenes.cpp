/*
 * Holds one table of scene names and build functions, from which both the engine's registration
 * and the list of names are made. Because both walk the table from the top, a new row appears in
 * each at the same position.
 */
#include "content/Scenes.h"

#include "content/ads/AdsTestScene.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menu/IntroScene.h"
#include "content/menu/MenuScene.h"
#include "content/menu/SplashScene.h"
#include "content/props/SleepScenes.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
struct SceneEntry {
    const char* name;
    void (*build)(Engine&);
};
// The table needs functions that take just the engine, so these two wrappers fix the layout
// argument.
void BuildCityScene(Engine& engine) { BuildGameplayScene(engine, GameplayLayout::City); }
void BuildHarbourScene(Engine& engine) { BuildGameplayScene(engine, GameplayLayout::Harbour); }
// The splash comes first and the menu second: the game loads the menu by build index 1 too.
constexpr SceneEntry kScenes[] = {{"Splash", BuildSplashScene},
                                  {"Menu", BuildMenuScene},
                                  {"GamePlay", BuildCityScene},
                                  {"GamePlay 2", BuildHarbourScene},
                                  {"Intro", BuildIntroScene},
                                  {"mcp_night", BuildNightScene},
                                  {"mcp_day", BuildDayScene},
                                  {"AdsTest", BuildAdsTestScene}};
}  // namespace

void RegisterScenes(Engine& engine) {
    // Registration order follows the table, so moving a row changes the build index of the scenes
    // around it.
    for (const SceneEntry& scene : kScenes) engine.RegisterScene(scene.name, scene.build);
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& scene : kScenes) names.emplace_back(scene.name);
    return names;
}

std::string FirstScene() {
    // Written out separately from the table, so renaming the splash row means changing this string
    // as well.
    return "Splash";
}

}  // namespace hc
