#pragma once
// A fresh engine, an in-memory store and the initial shared game state for each test.
#include <gtest/gtest.h>

#include "core/GlobalConstantFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace hc::testing {

class GameCoreFixture : public ::testing::Test {
protected:
    GameCoreFixture() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&store);
    }
    ~GameCoreFixture() override { PlayerPrefs::Use(nullptr); }

    // Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60);
    }

    MemoryStore store;
    CaptureSink log;
    Engine engine;
};

}  // namespace hc::testing
