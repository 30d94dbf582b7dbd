#include "platform/core/ComponentRegistry.h"

namespace hc {

namespace detail {
int NextComponentTypeId() {
    static int next = 0;
    return next++;
}
}  // namespace detail

void ComponentRegistry::Add(Component& component) {
    const auto id = static_cast<size_t>(component.typeId_);
    if (id >= lists_.size()) lists_.resize(id + 1);
    auto& list = lists_[id];
    const Key key = KeyOf(component);
    // Nearly always the newest; a component added to an older object goes in its object's place.
    if (list.empty() || KeyOf(*list.back()) < key) {
        list.push_back(&component);
    } else {
        auto at = std::upper_bound(list.begin(), list.end(), key,
                                   [](const Key& k, const Component* c) { return k < KeyOf(*c); });
        list.insert(at, &component);
    }
}

void ComponentRegistry::Drop(const std::vector<Component*>& destroyed) {
    // One pass per class however many of it go: a scene unload drops thousands at once.
    dirty_.clear();
    for (const Component* c : destroyed) dirty_.push_back(c->typeId_);
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    for (int id : dirty_) {
        std::erase_if(lists_[static_cast<size_t>(id)], [](const Component* c) { return c->IsDestroying(); });
    }
}

}  // namespace hc
