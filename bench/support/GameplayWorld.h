#pragma once
// The real game, headless, for benchmarks: an engine with the services every run of the game has,
// an in-memory save, the game's scenes registered, and "GamePlay" loaded up to the start of play
// (the scene, then the player, the city and its navigation bake in the first frame).
#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"

namespace hc::bench {

class GameplayWorld {
  public:
    static constexpr float kFrameTime = 1.0f / 60;

    GameplayWorld();
    ~GameplayWorld();
    GameplayWorld(const GameplayWorld&) = delete;
    GameplayWorld& operator=(const GameplayWorld&) = delete;

    // Loads "GamePlay" and runs its first frame; returns the milliseconds that took.
    double LoadGameplay();
    // For runs that must keep their crowd: play may not end and take it away. People who reach the
    // player fight them, so the player is kept alive; a car driven into the pool would end play too,
    // so its game over is off.
    void KeepPlayGoing();
    // One frame of kFrameTime (the player's health topped up first while play is kept going).
    void RunFrame();
    Engine& engine() { return *engine_; }

  private:
    MemoryStore store_;
    std::unique_ptr<Engine> engine_;
    bool keepPlayGoing_ = false;
};

}  // namespace hc::bench
