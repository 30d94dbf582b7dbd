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

    void Draw() override;
    void EndGui() override;
    GlRenderer& renderer() { return *renderer_; }

  private:
    std::shared_ptr<GlRenderer> renderer_;
};

}  // namespace hc
