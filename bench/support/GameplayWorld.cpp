/*
 * Builds a headless game on an in-memory save, loads its play scene and steps it frame by frame.
 * The save is hooked up before the engine exists and unhooked after it is gone, because
 * PlayerPrefs holds a pointer to this object's own store.
 */
#include "bench/support/GameplayWorld.h"

#include "app/GameServices.h"
#include "bench/support/FrameTimes.h"
#include "content/Scenes.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Pool.h"

namespace hc::bench {

GameplayWorld::GameplayWorld() {
    ResetGlobalConstants();
    Random::Seed(1);
    PlayerPrefs::Use(&store_);
    engine_ = std::make_unique<Engine>();
    RunOptions options;
    options.headless = true;
    InstallGameServices(*engine_, options);
    RegisterScenes(*engine_);
}

GameplayWorld::~GameplayWorld() {
    engine_.reset();  // its objects may still write to the save while they go
    PlayerPrefs::Use(nullptr);
    Physics::ResetSettings();
}

double GameplayWorld::LoadGameplay() {
    const auto start = Clock::now();
    engine_->LoadScene("GamePlay");
    engine_->RunFrame(kFrameTime);
    return Milliseconds(start, Clock::now());
}

void GameplayWorld::KeepPlayGoing() {
    keepPlayGoing_ = true;
    // Reaches only the pools that exist now, so call it after LoadGameplay.
    for (Pool* pool : engine_->FindObjectsOfType<Pool>()) pool->SetEnabled(false);
}

void GameplayWorld::RunFrame() {
    // Frames run directly on engine() skip this top-up.
    if (keepPlayGoing_) GlobalConstant::playerHealth = 100;
    engine_->RunFrame(kFrameTime);
}

}  // namespace hc::bench
