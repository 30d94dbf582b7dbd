/*
 * Links slots to transforms from both sides: the list stores the transform by slot, and the
 * transform stores the list and slot among its watches. Watch and Unwatch change both sides
 * together with the ancestor watch counts, which tell a write where to look for watchers.
 */
#include "platform/core/TransformChangeList.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace hc {

TransformChangeList::~TransformChangeList() {
    for (size_t slot = 0; slot < watched_.size(); ++slot) Unwatch(static_cast<int>(slot));
}

void TransformChangeList::Watch(Transform& transform, int slot) {
    const auto index = static_cast<size_t>(slot);
    if (index >= watched_.size()) {
        watched_.resize(index + 1, nullptr);
        queued_.resize(index + 1, 0);
    }
    if (watched_[index] == &transform) return;
    Unwatch(slot);
    watched_[index] = &transform;
    transform.watches_.push_back({this, slot});
    transform.AddWatchCount(1);
    // Pushed even while the list is muted, so the first sync is not lost.
    Push(slot);
}

void TransformChangeList::Unwatch(int slot) {
    Transform* t = Watched(slot);
    if (!t) return;
    auto& watches = t->watches_;
    auto it = std::find_if(watches.begin(), watches.end(),
                           [&](const Transform::Watch& w) { return w.list == this && w.slot == slot; });
    if (it != watches.end()) {
        *it = watches.back();
        watches.pop_back();
        t->AddWatchCount(-1);
    }
    // A queued entry for the slot stays in place; Drain skips it unless the slot is watched again
    // by then.
    watched_[static_cast<size_t>(slot)] = nullptr;
}

bool TransformChangeList::IsWatching(int slot) const {
    return Watched(slot) != nullptr;
}

Transform* TransformChangeList::Watched(int slot) const {
    const auto index = static_cast<size_t>(slot);
    return slot >= 0 && index < watched_.size() ? watched_[index] : nullptr;
}

}  // namespace hc
