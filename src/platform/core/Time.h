#pragma once
// Game time. Scaled time stands still while the time scale is 0.
#include <cstdint>

namespace hc {

struct TimeState {
    float deltaTime = 0;          // scaled, of the current frame
    float unscaledDeltaTime = 0;  // real frame time, capped
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double timeSinceLevelLoad = 0;
    double fixedTime = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // The frame time; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static std::uint64_t frameCount();
};

}  // namespace hc
