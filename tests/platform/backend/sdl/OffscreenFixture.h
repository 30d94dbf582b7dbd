/*
 * Steps a real backend and engine by hand and copies each finished picture into memory, where
 * tests probe it by position. A test builds its scene in the engine, calls Frames() and then reads
 * pixels. That order matters: At() indexes the last picture read, does no range check and has
 * nothing to read before the first Frames().
 */
#pragma once
// A small offscreen backend (SDL's offscreen driver, no display needed) attached to a fresh
// engine. Tests skip with the reason when this machine has no OpenGL ES 3 at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Cursor.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"

namespace hc::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

class OffscreenFixture : public testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        // These settings are static and outlive a test, so a value left by an earlier one would
        // change this one's picture.
        QualitySettings::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        Cursor::Reset();
        BackendOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        SdlBackendConfig config;
        config.offscreen = true;
        config.fixedFrameTime = 1.0f / 60;
        std::string error;
        backend = SdlBackend::Create(options, config, &error);
        // Skipping here leaves the engine null and the test body does not run. TearDown still
        // does, and resetting empty pointers is harmless.
        if (!backend) GTEST_SKIP() << "no offscreen OpenGL ES 3 here: " << error;
        engine = std::make_unique<Engine>();
        backend->Attach(*engine);
    }
    void TearDown() override {
        // The engine goes first, while the backend attached to it still exists.
        engine.reset();
        backend.reset();
        QualitySettings::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        TextureLibrary::Clear();
    }

    // Runs frames the way the game loop does, then reads the last one back.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            backend->PollEvents(*engine);
            engine->RunFrame(backend->FrameTime());
            backend->Present();
        }
        // A failed assertion returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(backend->renderer().ReadFrame(pixels, width, height));
    }
    // x, y from the top-left.
    Rgb At(int x, int y) const {
        // Three bytes a pixel, top row first: At(80, 60) in a 160-wide picture starts at (60 * 160
        // + 80) * 3 = 29040.
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb AtFraction(float fx, float fy) const {
        // Clamped so that a fraction of 1 gives the last pixel, 159 of 160, and not one past it.
        return At(std::clamp(static_cast<int>(fx * width), 0, width - 1),
                  std::clamp(static_cast<int>(fy * height), 0, height - 1));
    }
    Camera& MakeCamera(Vector3 position, Quaternion rotation, Color background = {0, 0, 0, 1}) {
        GameObject& o = engine->CreateGameObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(position);
        o.transform().SetRotation(rotation);
        Camera& c = o.AddComponent<Camera>();
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = background;
        return c;
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Engine> engine;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};

}  // namespace hc::test
