#pragma once
// What one quality level sets for drawing.
#include <string>

namespace hc {

struct QualityLevel {
    std::string name;
    // The 3D image is drawn at this fraction of the window size and stretched to it.
    float resolutionScale = 1;
    bool shadows = true;
    int shadowMapSize = 2048;
    // Soft lights filter their shadow edges (four taps instead of one).
    bool softShadows = true;
    // Shadows are cast up to this distance from the camera.
    float shadowDistance = 80;
    // Nothing farther than this is drawn, whatever a camera's far plane says.
    float drawDistance = 1000;
    // Upper bound on live particles per system.
    int maxParticles = 1000;
};

}  // namespace hc
