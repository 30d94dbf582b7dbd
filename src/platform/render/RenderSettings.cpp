/*
 * Keeps the scene's fog, ambient light and sky as static values that callers read and write
 * directly, and computes fog visibility from them. Reset restores the starting values by hand, so
 * a default changed in the definitions must be changed there as well.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace hc {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.62f, 0.70f, 0.78f, 1};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight{0.45f, 0.48f, 0.55f, 1};
std::shared_ptr<Material> RenderSettings::skybox = RenderSettings::DefaultSkybox();

std::shared_ptr<Material> RenderSettings::MakeSkyMaterial(const Color& top, const Color& horizon,
                                                          const Color& ground) {
    // The top colour is also the material's base colour, next to the three named gradient colours.
    auto sky = std::make_shared<Material>(top, "Sky");
    sky->SetColor("_SkyTop", top);
    sky->SetColor("_SkyHorizon", horizon);
    sky->SetColor("_SkyGround", ground);
    sky->unlit = true;
    return sky;
}

std::shared_ptr<Material> RenderSettings::DefaultSkybox() {
    return MakeSkyMaterial(Color{0.23f, 0.45f, 0.78f, 1}, Color{0.72f, 0.82f, 0.92f, 1},
                           Color{0.36f, 0.35f, 0.33f, 1});
}

float RenderSettings::FogVisibility(float distance) {
    if (!fog) return 1;
    distance = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With no distance between start and end the fog becomes a hard edge at
            // fogEndDistance, which also avoids dividing by zero.
            if (span <= 0) return distance < fogEndDistance ? 1.0f : 0.0f;
            // With start 0 and end 300, a surface at 75 gives 225 / 300 = 0.75.
            return std::clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared:
            break;
    }
    // Squaring keeps near surfaces clearer: at density 0.01 and distance 50 this gives exp(-0.25)
    // = 0.78, where the plain exponential gives 0.61.
    const float d = fogDensity * distance;
    return std::exp(-d * d);
}

void RenderSettings::Reset() {
    fog = false;
    fogColor = Color{0.62f, 0.70f, 0.78f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = Color{0.45f, 0.48f, 0.55f, 1};
    skybox = DefaultSkybox();
}

}  // namespace hc
