#include "platform/backend/sdl/GlRenderService.h"

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UIService.h"

namespace hc {

void GlRenderService::Draw() {
    renderer_->DrawScene(RenderWorld::Current());
}

void GlRenderService::EndGui() {
    renderer_->DrawOverlay(UIService::Current(), TouchControls::Active(), Time::unscaledDeltaTime());
}

}  // namespace hc
