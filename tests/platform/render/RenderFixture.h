#pragma once
// A fresh engine with the render world, and the global drawing settings put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Cursor.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"

namespace hc::test {

constexpr float kFrame = 1.0f / 60.0f;

class RenderFixture : public testing::Test {
  protected:
    RenderFixture() { ResetGlobals(); }
    ~RenderFixture() override { ResetGlobals(); }

    static void ResetGlobals() {
        QualitySettings::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Cursor::Reset();
        TextureLibrary::Clear();
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine->RunFrame(dt);
    }
    // Tests that need the engine without the render world replace it.
    void UseEngine(bool withWorld) {
        engine.reset();
        engine = std::make_unique<Engine>();
        if (withWorld) engine->AddService<RenderWorld>();
    }

    std::unique_ptr<Engine> engine = [] {
        auto e = std::make_unique<Engine>();
        e->AddService<RenderWorld>();
        return e;
    }();
};

}  // namespace hc::test
