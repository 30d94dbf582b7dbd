#pragma once
// The components of the engine by class, for the all-objects type lookups.
//
// One list per class (the class AddComponent made), each in the order the old walk over every
// object would meet them: by the object's creation, then by the component's place on its object.
// A lookup for T visits only the lists of classes that are T, and among them only components on
// active objects count, so it answers as the walk did without touching unrelated objects.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hc {

class ComponentRegistry {
public:
    void Add(Component& component);
    // Drops components that are being destroyed from the lists of their classes (before deletion).
    void Drop(const std::vector<Component*>& destroyed);

    template <class T>
    T* FindFirst() const {
        T* best = nullptr;
        Key bestKey{};
        for (const auto& list : lists_) {
            if (list.empty() || !ComponentCast<T>(list.front(), list.front()->typeId_)) continue;
            for (Component* c : list) {
                if (!Findable(*c)) continue;
                if (!best || KeyOf(*c) < bestKey) {
                    best = ComponentCast<T>(c, c->typeId_);
                    bestKey = KeyOf(*c);
                }
                break;
            }
        }
        return best;
    }

    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<Component*> found;
        int classes = 0;
        for (const auto& list : lists_) {
            if (list.empty() || !ComponentCast<T>(list.front(), list.front()->typeId_)) continue;
            ++classes;
            for (Component* c : list) {
                if (Findable(*c)) found.push_back(c);
            }
        }
        if (classes > 1) {
            std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return KeyOf(*a) < KeyOf(*b); });
        }
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c, c->typeId_));
        return out;
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key KeyOf(const Component& c) { return {c.owner_->CreationIndex(), c.creationIndex_}; }
    // What a lookup sees: active objects only, nothing on its way out.
    static bool Findable(const Component& c) {
        return !c.IsDestroying() && c.owner_->ActiveInHierarchy() && !c.owner_->IsDestroying();
    }

    std::vector<std::vector<Component*>> lists_;  // by class id
    std::vector<Component*> leaving_;
    std::vector<size_t> positions_;
};

}  // namespace hc
