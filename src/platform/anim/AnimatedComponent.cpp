/*
 * Registers a component with the engine's animation service while it is enabled, and numbers
 * components as they are constructed so the service can step them in that order.
 */
#include "platform/anim/AnimatedComponent.h"

#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
std::uint64_t nextOrder = 0;
bool warnedNoService = false;
}  // namespace

AnimatedComponent::AnimatedComponent() : order_(nextOrder++) {}

void AnimatedComponent::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    service_ = engine ? engine->GetService<AnimationService>() : nullptr;
    if (!service_) {
        // The flag is shared by all components, so the warning is logged once per process.
        if (!warnedNoService) {
            warnedNoService = true;
            Log::Warning("No animation service in the engine: animators and timelines will not run");
        }
        return;
    }
    service_->Add(*this);
}

void AnimatedComponent::OnDisable() {
    if (service_) service_->Remove(*this);
    service_ = nullptr;
}

}  // namespace hc
