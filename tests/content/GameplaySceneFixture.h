#pragma once
// The real gameplay scenes, run in-process with the game's services, an in-memory store and the
// initial shared game state.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "content/Scenes.h"
#include "core/GlobalConstantFields.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace hc::testing {

class GameplaySceneFixture : public ::testing::Test {
  protected:
    GameplaySceneFixture() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&store);
        InstallGameServices(engine, RunOptions{});
        RegisterScenes(engine);
    }
    ~GameplaySceneFixture() override {
        PlayerPrefs::Use(nullptr);
        Physics::ResetSettings();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60);
    }

    // As a script's "place" does: the object and its body, at rest.
    static void Place(GameObject& object, Vector3 position) {
        object.transform().SetPosition(position);
        if (auto* body = object.GetComponent<Rigidbody>()) {
            body->velocity = {0, 0, 0};
            body->MovePosition(position);
            body->WakeUp();
        }
    }

    MemoryStore store;
    Engine engine;
};

}  // namespace hc::testing
