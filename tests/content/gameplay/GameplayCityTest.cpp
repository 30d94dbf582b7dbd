// The gameplay scenes in the city: what they hold once play has started (the load and frame times
// are measured by the benchmarks in bench/city_load and bench/population).
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityNavigation.h"
#include "content/city/NavDebugView.h"
#include "core/AIContoller.h"
#include "core/GlobalConstantFields.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavigationService.h"
#include "platform/packages/EffectPool.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIService.h"

namespace hc {
namespace {

// Loads the real gameplay scenes with the full set of services and checks what exists after the
// first frame of play. The constructor resets the global constants, directs PlayerPrefs to an
// in-memory store and adds the services before the scenes are registered. State that outlives the
// engine is restored in the destructor. Each test then loads a scene and runs a frame before it
// looks for anything, because the player and the baked navigation appear only when play starts.
class GameplayCity : public ::testing::Test {
  protected:
    GameplayCity() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&store);
        engine.AddService<InputService>();
        engine.AddService<UIService>();
        engine.AddService<PhysicsWorld>();
        engine.AddService<AnimationService>();
        engine.AddService<AudioService>();
        engine.AddService<RenderWorld>();
        nav = &engine.AddService<NavigationService>();
        RegisterScenes(engine);
    }
    ~GameplayCity() override {
        // The destructor body runs before the members are destroyed, so PlayerPrefs lets go of the
        // store while it still exists.
        PlayerPrefs::Use(nullptr);
        Physics::ResetSettings();
    }

    // Declared before the engine and so destroyed after it: anything the engine does while
    // shutting down still finds the store.
    MemoryStore store;
    Engine engine;
    NavigationService* nav = nullptr;
};

TEST_F(GameplayCity, PlayStartsInThePlazaOfABakedCity) {
    // Created before the scene loads, so messages from loading are captured as well.
    CaptureSink log;
    engine.LoadScene("GamePlay");
    engine.RunFrame(1.0f / 60);  // the scene, then at play's start the player, the city and the bake

    ASSERT_NE(engine.Find("Env"), nullptr);
    EXPECT_TRUE(nav->HasNavMesh());
    ASSERT_NE(Light::Main(), nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->gameObject(), engine.FindWithTag("MainCamera"));
    EXPECT_NE(AudioListener::Active(), nullptr);
    EXPECT_TRUE(EffectPool::Instance);
    ASSERT_TRUE(AIContoller::manager);
    EXPECT_FALSE(AIContoller::manager->humanTemplates.empty());
    EXPECT_FALSE(AIContoller::manager->vehicleTemplates.empty());
    GameObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Spawn point 0 belongs to this scene; the harbour scene uses point 1.
    const Vector3 spawn = CityBuilder::Layout(CityGenerator::kDefaultSeed)->spawnPoints[0].position;
    EXPECT_LT(Vec::Distance(player->transform().Position(), spawn), 0.1f);

    // A few seconds of play: the player stands on the plaza.
    for (int i = 0; i < 180; ++i) engine.RunFrame(1.0f / 60);
    // The spawn point lies slightly above the ground, so after three seconds the player should
    // have settled about 0.05 lower.
    EXPECT_NEAR(player->transform().Position().y, spawn.y - 0.05f, 0.1f);
    // Any entry above Info, from loading or from play, fails the test and prints its text.
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

TEST_F(GameplayCity, TheHarbourSceneStartsOnTheQuay) {
    engine.LoadScene("GamePlay 2");
    engine.RunFrame(1.0f / 60);
    GameObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto layout = CityBuilder::Layout(CityGenerator::kDefaultSeed);
    EXPECT_LT(Vec::Distance(player->transform().Position(), layout->spawnPoints[1].position), 0.1f);
    // Depth along z tells the quay from the plaza: the player may stand at most 25 beyond the
    // waterfront line.
    EXPECT_LT(player->transform().Position().z, layout->waterfrontZ + 25);
}

TEST_F(GameplayCity, TheNavigationViewDrawsTheMeshOutlineOnlyWhileShown) {
    engine.LoadScene("GamePlay");
    engine.RunFrame(1.0f / 60);
    auto* view = engine.FindObjectOfType<NavDebugView>();
    ASSERT_NE(view, nullptr);
    view->Show(true);
    // The outline must exist as soon as Show(true) returns, since no frame runs in between.
    GameObject* lines = engine.Find("NavDebug");
    ASSERT_NE(lines, nullptr);
    auto* renderer = lines->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_GT(renderer->mesh->vertexCount(), 100);
    view->Show(false);
    // Hiding is given a frame to take effect before the object is expected to be gone.
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(engine.Find("NavDebug"), nullptr);
}

}  // namespace
}  // namespace hc
