// A small window onto the renderer: builds the demo town (or a menu, or an empty frame), runs it
// for a number of frames and can write a screenshot of the last one.
//   hc_sdl_demo [--scene city|menu|touch|empty] [--frames N] [--screenshot FILE] [--offscreen]
//               [--quality Q] [--blocks N] [--dt S] [--size WxH] [--stats]
#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "bench/render/demo/DemoCity.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"

// Parses the options, opens the backend, builds the chosen scene, then times each frame. Returns 2
// for an unknown option, 1 when the backend or the screenshot fails, and 0 otherwise, also when
// the window is closed early.
int main(int argc, char** argv) {
    std::string scene = "city", screenshot;
    int frames = 120, blocks = 10, quality = hc::QualitySettings::kDefaultLevel;
    float dt = 0;
    bool offscreen = false, stats = false, bigMap = true;
    hc::BackendOptions options;
    options.vsync = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop doesn't read it as an
        // option. With nothing left it gives an empty string, which atoi and atof turn into 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--scene")
            scene = next();
        else if (a == "--frames")
            frames = std::atoi(next().c_str());
        else if (a == "--screenshot")
            screenshot = next();
        else if (a == "--offscreen")
            offscreen = true;
        else if (a == "--quality")
            quality = std::atoi(next().c_str());
        else if (a == "--blocks")
            blocks = std::atoi(next().c_str());
        else if (a == "--dt")
            dt = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--stats")
            stats = true;
        else if (a == "--no-bigmap")
            bigMap = false;
        else if (a == "--size")
            std::sscanf(next().c_str(), "%dx%d", &options.width, &options.height);
        else {
            std::cerr << "unknown option " << a << '\n';
            return 2;
        }
    }
    hc::SdlBackendConfig config;
    config.offscreen = offscreen;
    config.fixedFrameTime = dt;
    config.audio = false;
    config.title = "Harbor City renderer demo";
    std::string error;
    std::unique_ptr<hc::SdlBackend> backend = hc::SdlBackend::Create(options, config, &error);
    if (!backend) {
        std::cerr << "hc_sdl_demo: " << error << '\n';
        return 1;
    }
    hc::QualitySettings::SetQualityLevel(quality);
    // Declared after the backend and therefore destroyed before it, so the backend it is attached
    // to outlives it.
    hc::Engine engine;
    backend->Attach(engine);
    backend->renderer().showStats = stats;
    // The builder captures main's locals by reference; they are declared before the engine and so
    // outlive it. The empty scene returns early and prints no renderer count.
    engine.RegisterScene("demo", [&](hc::Engine& e) {
        if (scene == "empty") {
            hc::DemoCity::BuildEmpty(e);
            return;
        }
        hc::DemoCityOptions city;
        city.blocksPerSide = blocks;
        city.menu = scene == "menu";
        city.touchZones = scene == "touch";
        city.bigMap = bigMap;
        const int renderers = hc::DemoCity::Build(e, city);
        std::cout << "demo: " << renderers << " mesh renderers\n";
    });
    engine.LoadScene("demo");
    std::vector<double> times;
    double cpuAtTen = 0;
    // User plus system time of the whole process, all threads together, so it can exceed the wall
    // time of the same frames.
    auto cpuMs = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    for (int f = 0; f < frames; ++f) {
        // Read before frame 10 starts, so the difference taken at the end covers the same frames
        // as the steady list, which skips the first ten.
        if (f == 10) cpuAtTen = cpuMs();
        const auto start = std::chrono::steady_clock::now();
        if (!backend->PollEvents(engine)) break;
        engine.RunFrame(backend->FrameTime());
        backend->Present();
        // Blocks until the GPU has finished, so the measured time includes the drawing itself and
        // not only the queueing of commands.
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // More than ten times also means frame 10 was reached and cpuAtTen was set. The default 120
    // frames leave 110 steady ones, and the median is sorted entry 55.
    if (times.size() > 10) {
        // The first frames compile shaders and upload meshes.
        std::vector<double> steady(times.begin() + 10, times.end());
        std::sort(steady.begin(), steady.end());
        std::printf(
            "demo: first frame %.1f ms, median frame %.2f ms over %zu frames, %.1f cpu-ms per frame\n",
            times[0], steady[steady.size() / 2], steady.size(),
            (cpuMs() - cpuAtTen) / static_cast<double>(steady.size()));
    }
    const hc::GlRenderStats& s = backend->renderer().stats();
    std::cout << "demo: " << s.cameras << " cameras, " << s.drawCalls << " draws, " << s.instances
              << " instances, " << s.triangles << " triangles, " << s.particles << " particles\n";
    if (!screenshot.empty() && !backend->SaveScreenshot(screenshot)) return 1;
    return 0;
}
