/*
 * Builds the night and day versions of the city by running the normal gameplay scene builder and
 * then replacing its light. Both go through UnderSky with a different set of colours. The streets
 * therefore stay the same, and a change to the city layout shows up in both.
 */
#include "content/props/SleepScenes.h"

#include "content/gameplay/GameplayScene.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace hc {

namespace {

// The values that set one time of day apart from another.
struct Sky {
    Color sunColor;
    float sunIntensity;
    Color fog;
    Color ambient;
    Color top, horizon, ground;
};

// The order matters: the city is built first, so its "Sun" can be found and these settings are the
// last word. The fog, ambient light and skybox are static and apply to the whole renderer.
void UnderSky(Engine& engine, const Sky& sky) {
    BuildGameplayScene(engine, GameplayLayout::City);
    // Without a "Sun" or its light, the sky, fog and ambient colours still change.
    if (GameObject* sun = engine.Find("Sun")) {
        if (auto* light = sun->GetComponent<Light>()) {
            light->color = sky.sunColor;
            light->intensity = sky.sunIntensity;
        }
    }
    RenderSettings::fogColor = sky.fog;
    RenderSettings::ambientLight = sky.ambient;
    RenderSettings::skybox = RenderSettings::MakeSkyMaterial(sky.top, sky.horizon, sky.ground);
}

}  // namespace

void BuildNightScene(Engine& engine) {
    UnderSky(engine, {.sunColor = {0.55f, 0.62f, 0.85f, 1},
                      .sunIntensity = 0.18f,
                      .fog = {0.05f, 0.06f, 0.1f, 1},
                      .ambient = {0.1f, 0.11f, 0.16f, 1},
                      .top = {0.01f, 0.02f, 0.06f, 1},
                      .horizon = {0.06f, 0.08f, 0.16f, 1},
                      .ground = {0.03f, 0.03f, 0.04f, 1}});
}

void BuildDayScene(Engine& engine) {
    UnderSky(engine, {.sunColor = {1.0f, 0.86f, 0.68f, 1},
                      .sunIntensity = 0.95f,
                      .fog = {0.86f, 0.8f, 0.74f, 1},
                      .ambient = {0.45f, 0.42f, 0.4f, 1},
                      .top = {0.42f, 0.6f, 0.86f, 1},
                      .horizon = {0.95f, 0.8f, 0.62f, 1},
                      .ground = {0.4f, 0.38f, 0.36f, 1}});
}

}  // namespace hc
