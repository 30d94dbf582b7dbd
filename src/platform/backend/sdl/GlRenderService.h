#pragma once
// Hooks the GL renderer into the frame: the 3D scene at the draw step, the 2D layers once the
// GUI pass has recorded its calls.
#include <memory>

#include "platform/core/EngineService.h"

namespace hc {

class GlRenderer;

class GlRenderService : public EngineService {
  public:
    explicit GlRenderService(std::shared_ptr<GlRenderer> renderer) : renderer_(std::move(renderer)) {}

    // The 3D scene in the draw phase; the 2D layers once the GUI pass has recorded its calls.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Draw, phase_order::kSceneImage, [this](const TimeState&) { DrawScene(); });
        phases.Add(FramePhase::Gui, phase_order::kOverlayImage, [this](const TimeState&) { DrawOverlay(); });
    }
    void DrawScene();
    void DrawOverlay();
    GlRenderer& renderer() { return *renderer_; }

  private:
    std::shared_ptr<GlRenderer> renderer_;
};

}  // namespace hc
