// Frame time of the demo town at 1280 x 720 (main camera, minimap camera, HUD, GUI pass,
// particles) against an empty frame (one camera clearing, the 2D pass, present) in the same
// window. Blocks of the two scenes alternate, so load from other processes falls on both alike.
// Each frame is timed from polling to a finished present (glFinish), so software rendering is
// measured in full.
//   hc_bench_render [--frames N] [--blocks N] [--quality Q] [--offscreen]
// Uses the display in DISPLAY (run it under Xvfb for the software-rendering figure); without one
// it draws offscreen.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "bench/render/demo/DemoCity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"

#include "bench/support/Median.h"

int main(int argc, char** argv) {
    int frames = 150, blocks = 12, quality = hc::QualitySettings::kDefaultLevel;
    bool offscreen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--frames")
            frames = std::max(next(), 10);
        else if (a == "--blocks")
            blocks = std::max(next(), 1);
        else if (a == "--quality")
            quality = next();
        else if (a == "--offscreen")
            offscreen = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    hc::Log::SetConsoleEnabled(false);
    hc::BackendOptions options;
    options.vsync = false;
    hc::SdlBackendConfig config;
    config.audio = false;
    config.fixedFrameTime = 1.0f / 60;  // the same game time per frame in both scenes
    config.offscreen = offscreen || !std::getenv("DISPLAY");
    std::string error;
    auto backend = hc::SdlBackend::Create(options, config, &error);
    if (!backend) {
        std::fprintf(stderr, "hc_bench_render: %s\n", error.c_str());
        return 1;
    }
    hc::QualitySettings::SetQualityLevel(quality);
    hc::Engine engine;
    backend->Attach(engine);
    int renderers = 0;
    engine.RegisterScene("empty", [](hc::Engine& e) { hc::DemoCity::BuildEmpty(e); });
    engine.RegisterScene("city", [&](hc::Engine& e) {
        hc::DemoCityOptions city;
        city.blocksPerSide = blocks;
        city.bigMap = false;  // the game draws the big map only while it is open
        renderers = hc::DemoCity::Build(e, city);
    });

    constexpr int kBlock = 25, kWarmUp = 5;
    std::vector<double> city, empty;
    const int blocksEach = (frames + kBlock - kWarmUp - 1) / (kBlock - kWarmUp);
    for (int round = 0; round < 2 * blocksEach; ++round) {
        const bool isCity = round % 2 == 1;
        engine.LoadScene(isCity ? "city" : "empty");
        for (int f = 0; f < kBlock; ++f) {
            const auto start = std::chrono::steady_clock::now();
            backend->PollEvents(engine);
            engine.RunFrame(backend->FrameTime());
            backend->Present();
            glFinish();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The first frames after a load build the scene and upload meshes.
            if (f >= kWarmUp) (isCity ? city : empty).push_back(ms);
        }
    }
    const hc::GlRenderStats& s = backend->renderer().stats();
    const double cityMs = hc::bench::Median(city), emptyMs = hc::bench::Median(empty);
    std::printf("render bench: %s video, %s, %d x %d, quality %d, %d mesh renderers, %zu + %zu frames\n",
                backend->window().videoDriver().c_str(), backend->window().glRenderer().c_str(),
                backend->renderer().frameWidth(), backend->renderer().frameHeight(), quality, renderers,
                city.size(), empty.size());
    std::printf("render bench: last frame %d draws, %d instances, %lld triangles, %d particles\n",
                s.drawCalls, s.instances, s.triangles, s.particles);
    std::printf("figure frame_median_city %.2f ms\n", cityMs);
    std::printf("figure frame_median_empty %.2f ms\n", emptyMs);
    std::printf("ratio frame_city_vs_empty %.2f\n", emptyMs > 0 ? cityMs / emptyMs : 0.0);
    return 0;
}
