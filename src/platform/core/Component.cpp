/*
 * Switches components on and off and passes their timed calls and sequences to the engine's
 * scheduler. enabled_ is the component's own switch; activeAndEnabled_ and runnable_ are stored
 * results that also depend on the owner, so they have to be worked out again when an input
 * changes.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hc {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    activeAndEnabled_ = enabled && owner_ && owner_->ActiveInHierarchy();
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroying()) {
        RefreshRunnable();
        return;
    }
    if (enabled) {
        owner_->engine_->ActivateComponent(*this);
    } else if (enableNotified_) {
        // Cleared before the call, so an OnDisable that switches the component again cannot be run
        // twice for one enable.
        enableNotified_ = false;
        owner_->engine_->Guard([this] { RunDisable(); });
        RefreshRunnable();
    }
}

void Component::RunEnable() {
    EngineEnable();
    OnEnable();
}

void Component::RunDisable() {
    try {
        OnDisable();
    } catch (...) {
        // The engine half is undone even when OnDisable throws; the exception then goes on to the
        // caller.
        EngineDisable();
        throw;
    }
    EngineDisable();
}

void Component::RefreshRunnable() {
    runnable_ = started_ && enabled_ && !IsDestroying() && owner_ && owner_->ActiveInHierarchy();
}

void Component::ScheduleCall(std::function<void()> call, float seconds, float rate) {
    if (IsDestroying()) return;
    owner_->engine_->scheduler().ScheduleCall(*this, std::move(call), seconds, rate);
}

void Component::CancelInvoke() { owner_->engine_->scheduler().CancelCalls(*this); }

bool Component::IsInvoking() const { return owner_->engine_->scheduler().HasCalls(*this); }

bool Component::StartCoroutine(Task task) {
    // enabled_ is not asked: a disabled component on an active object can still start a sequence.
    if (!task.Valid() || IsDestroying() || !owner_->ActiveInHierarchy()) return false;
    owner_->engine_->scheduler().StartSequence(*this, std::move(task));
    return true;
}

void Component::StopAllCoroutines() { owner_->engine_->scheduler().StopSequences(*this); }

}  // namespace hc
