#pragma once
// Scene-wide drawing settings: fog, ambient light and the sky. The sky is a material: with the
// default gradient material (or any material carrying "_SkyTop", "_SkyHorizon", "_SkyGround"
// colours) the renderer draws a gradient; a material without them fills the sky with its colour;
// no material at all leaves each camera's background colour.
#include <memory>

#include "platform/math/Types.h"
#include "platform/render/Material.h"

namespace hc {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
  public:
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;        // exponential modes
    static float fogStartDistance;  // linear mode
    static float fogEndDistance;
    static Color ambientLight;
    static std::shared_ptr<Material> skybox;

    // A gradient sky material.
    static std::shared_ptr<Material> MakeSkyMaterial(const Color& top, const Color& horizon,
                                                     const Color& ground);
    static std::shared_ptr<Material> DefaultSkybox();

    // How much of a surface at that distance is still seen through the fog (1 clear, 0 fog).
    static float FogVisibility(float distance);
    // The defaults (tests, new runs).
    static void Reset();
};

}  // namespace hc
