#include "platform/backend/sdl/GlRenderService.h"

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchControls.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UIService.h"

namespace hc {

void GlRenderService::DrawScene() {
    renderer_->DrawScene(RenderWorld::Current());
}

void GlRenderService::DrawOverlay() {
    Engine* engine = Engine::CurrentOrNull();
    // F3 (a key or a script's tap) shows the renderer's numbers and the frame phases; the game has
    // no use for the key.
    if (const InputService* input = InputService::Current(); input && input->KeyDown(KeyCode::F3)) {
        renderer_->showStats = !renderer_->showStats;
        if (renderer_->showStats && engine) engine->profiler().SetEnabled(true);
    }
    renderer_->DrawOverlay(UIService::Current(), TouchControls::Active(),
                           engine ? &engine->profiler() : nullptr, Time::unscaledDeltaTime());
}

}  // namespace hc
