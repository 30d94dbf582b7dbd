#pragma once
// A fresh engine per test with a trace, a log capture and helpers to build probes and step frames.
#include <gtest/gtest.h>

#include <string>

#include "Probe.h"
#include "platform/core/Engine.h"

namespace hc::test {

constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public testing::Test {
  protected:
    // Declared before the engine: destroyed steps at engine teardown still write into them.
    Trace trace;
    CaptureSink log;
    Engine engine;

    // A new object named `label` carrying a probe of the same label.
    Probe& Spawn(const std::string& label, GameObject* parent = nullptr) {
        GameObject& object = engine.CreateGameObject(label, parent ? &parent->transform() : nullptr);
        return object.AddComponent<Probe>(trace, label);
    }
    // Same, but the object starts switched off so none of its steps has run.
    Probe& SpawnInactive(const std::string& label) {
        GameObject& object = engine.CreateGameObject(label);
        object.SetActive(false);
        return object.AddComponent<Probe>(trace, label);
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }
    // Runs one frame and returns only what it wrote.
    Trace Frame(float dt = kFrame) {
        trace.clear();
        engine.RunFrame(dt);
        return trace;
    }
};

}  // namespace hc::test
