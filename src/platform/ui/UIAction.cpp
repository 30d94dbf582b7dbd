/*
 * Runs a handler on a weakly held target, or a free callable that has no target.
 */
#include "platform/ui/UIAction.h"

namespace hc {

UIAction UIAction::Call(std::function<void()> call) {
    UIAction action;
    action.free_ = std::move(call);
    // Never run: it makes call_ non-empty, which Invoke and the bool test require.
    action.call_ = [](Object&, float) {};
    return action;
}

bool UIAction::IsAlive() const {
    if (!hasTarget_) return true;
    Object* target = target_.Get();
    return target && !target->IsDestroying();
}

bool UIAction::Invoke(float value) const {
    if (!call_ || !IsAlive()) return false;
    if (!hasTarget_) {
        if (free_) free_();
        return true;
    }
    call_(*target_.Get(), value);
    return true;
}

}  // namespace hc
