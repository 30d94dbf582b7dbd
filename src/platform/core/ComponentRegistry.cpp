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
    // Each list is sorted by key, so the leaving components are found by binary search and the
    // list closes over them in one pass that reads no component: removing a few of a class with
    // thousands of members touches only the pointers. A scene unload drops thousands at once.
    leaving_.assign(destroyed.begin(), destroyed.end());
    std::sort(leaving_.begin(), leaving_.end(), [](const Component* a, const Component* b) {
        return a->typeId_ != b->typeId_ ? a->typeId_ < b->typeId_ : KeyOf(*a) < KeyOf(*b);
    });
    for (size_t first = 0; first < leaving_.size();) {
        auto& list = lists_[static_cast<size_t>(leaving_[first]->typeId_)];
        size_t last = first;
        while (last < leaving_.size() && leaving_[last]->typeId_ == leaving_[first]->typeId_) ++last;
        positions_.clear();
        auto from = list.begin();
        for (size_t i = first; i < last; ++i) {
            const Key key = KeyOf(*leaving_[i]);
            from = std::lower_bound(from, list.end(), key,
                                    [](const Component* c, const Key& k) { return KeyOf(*c) < k; });
            if (from != list.end() && *from == leaving_[i])
                positions_.push_back(static_cast<size_t>(from - list.begin()));
        }
        if (!positions_.empty()) {
            size_t kept = positions_.front();
            size_t next = 0;
            for (size_t read = kept; read < list.size(); ++read) {
                if (next < positions_.size() && positions_[next] == read) {
                    ++next;
                    continue;
                }
                list[kept++] = list[read];
            }
            list.resize(kept);
        }
        first = last;
    }
}

}  // namespace hc
