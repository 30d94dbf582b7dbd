/*
 * Appends to, leaves holes in and compacts a flat pointer list, rewriting the index stored in a
 * component when its entry moves.
 */
#include "platform/core/DispatchList.h"

#include "platform/core/Component.h"

namespace hc {

void DispatchList::Add(Component& component) {
    component.dispatchSlots_[kind_] = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&component);
}

void DispatchList::Remove(Component& component) {
    Component*& slot = items_[component.dispatchSlots_[kind_]];
    if (slot != &component) return;
    slot = nullptr;
    ++holes_;
}

void DispatchList::CloseHoles() {
    // Ten entries with five holes stay as they are; with six holes, the four left move to places 0
    // to 3 in the same order.
    if (holes_ * 2 <= items_.size()) return;
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->dispatchSlots_[kind_] = static_cast<std::uint32_t>(kept);
        items_[kept++] = c;
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace hc
