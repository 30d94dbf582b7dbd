#pragma once
// Runs the game with no window and no audio device, advancing a fixed frame time so a run
// with the same seed and script is reproducible to the bit.
#include "platform/backend/Backend.h"

namespace hc {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(float frameTime) : frameTime_(frameTime) {}

    void Attach(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    float FrameTime() override { return frameTime_; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path) override;

private:
    float frameTime_;
};

}  // namespace hc
