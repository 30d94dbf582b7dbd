#pragma once
// Game time. Scaled time stands still while the time scale is 0.
#include <cstdint>

namespace hc {

struct TimeState {
    float deltaTime = 0;          // scaled, of the current frame
    float unscaledDeltaTime = 0;  // real frame time, capped
    float fixedDeltaTime = 0.02f;
    // At most this many fixed steps run in one frame. A frame that is owed more drops the whole
    // steps beyond it, and its game time with them: game time slows, instead of every frame after a
    // slow one running more steps and so being slow too. 8 steps keep game time real down to about
    // 6 frames a second (0.16 s a frame), well below any playable rate, while a frame at the 0.333 s
    // clamp would otherwise run 16.
    int maxFixedStepsPerFrame = 8;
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
