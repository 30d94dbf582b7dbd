/*
 * Steps the registered components in creation order, running all updates before the first pose is
 * written. Outside a step, Add and Remove edit items_ directly; during one they leave its size and
 * positions alone, and Compact settles the changes afterwards.
 */
#include "platform/anim/AnimationService.h"

#include <algorithm>
#include <exception>

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Log.h"

namespace hc {

namespace {

// Logs a failure so that the other components still run. An exception that escaped AnimationStep
// would also skip the reset of stepping_ and the call to Compact.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown failure in an animation step");
    }
}

bool ByOrder(const AnimatedComponent* a, const AnimatedComponent* b) {
    return a->AnimationOrder() < b->AnimationOrder();
}

}  // namespace

void AnimationService::Insert(AnimatedComponent& component) {
    if (std::find(items_.begin(), items_.end(), &component) != items_.end()) return;
    // The search compares through the pointers, so items_ must hold no null when this runs.
    items_.insert(std::upper_bound(items_.begin(), items_.end(), &component, ByOrder), &component);
}

void AnimationService::Add(AnimatedComponent& component) {
    // A component switched off and on again within one step has lost its slot, so it waits here
    // and misses the rest of that step.
    if (stepping_) {
        if (std::find(pending_.begin(), pending_.end(), &component) == pending_.end())
            pending_.push_back(&component);
        return;
    }
    Insert(component);
}

void AnimationService::Remove(AnimatedComponent& component) {
    std::erase(pending_, &component);
    auto it = std::find(items_.begin(), items_.end(), &component);
    if (it == items_.end()) return;
    if (stepping_) {
        *it = nullptr;
    } else {
        items_.erase(it);
    }
}

size_t AnimationService::RegisteredCount() const {
    return static_cast<size_t>(
               std::count_if(items_.begin(), items_.end(), [](auto* c) { return c != nullptr; })) +
           pending_.size();
}

void AnimationService::Compact() {
    // Nulls go first, because Insert dereferences the entries it searches.
    std::erase(items_, nullptr);
    std::vector<AnimatedComponent*> joining;
    joining.swap(pending_);
    for (AnimatedComponent* c : joining) Insert(*c);
}

void AnimationService::AnimationStep(float deltaTime) {
    stepping_ = true;
    // Handlers called from a step may switch components off (their slot goes null) or on (they
    // wait in pending_ for the next frame).
    for (size_t i = 0; i < items_.size(); ++i) {
        if (AnimatedComponent* c = items_[i]; c && !c->IsDestroying())
            Guarded([&] { c->AnimationUpdate(deltaTime); });
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        if (AnimatedComponent* c = items_[i]; c && !c->IsDestroying()) Guarded([&] { c->ApplyPose(); });
    }
    stepping_ = false;
    Compact();
}

}  // namespace hc
