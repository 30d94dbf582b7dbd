#pragma once
// A procedural harbour town for checking the renderer by eye and for the frame-time benchmark:
// blocks of buildings, streets with merged pavements, trees, lamps, driving cars, a harbour
// basin, chimney smoke, a sun with shadows, fog, a minimap camera drawing into a texture, a big
// map camera with a negative size, a HUD on the retained UI, GUI-pass calls and touch zones.
#include <cstdint>

namespace hc {

class Engine;

struct DemoCityOptions {
    int blocksPerSide = 10;  // each block holds a few buildings, trees and lamps
    bool cars = true;
    bool particles = true;
    bool hud = true;  // retained UI and GUI pass
    bool touchZones = false;
    bool maps = true;    // the minimap camera shown in the HUD
    bool bigMap = true;  // and the big-map camera (the game draws it only while the map is open)
    bool menu = false;   // a UI-heavy menu screen in front of the city
    std::uint64_t seed = 7;
};

class DemoCity {
  public:
    // Builds the town into the engine's current scene; returns the number of mesh renderers.
    static int Build(Engine& engine, const DemoCityOptions& options);
    // Only a camera clearing to its colour (the benchmark's empty frame).
    static void BuildEmpty(Engine& engine);
    // The registered demo pictures (crosshair, window facade, map icons).
    static void RegisterTextures();
};

}  // namespace hc
