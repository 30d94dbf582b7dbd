#pragma once
// A number per component class, and "is this component a T?" answered once per class pair.
//
// Every component is made by AddComponent<T>, so its most derived class is known then and kept as
// its type id. Whether components of one class are a T (T a base, or the class itself) never
// changes, so the answer is learnt from the first instance asked about and then read from a table:
// type lookups cost a table read per component instead of a dynamic_cast.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace hc {

class Component;

namespace detail {
int NextComponentTypeId();
}

template <class T>
int ComponentTypeId() {
    static const int id = detail::NextComponentTypeId();
    return id;
}

// The component as a T, or null; `typeId` is the id of its most derived class.
template <class T>
T* ComponentCast(Component* component, int typeId) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        // 0 not asked yet, 1 is a T, 2 is not.
        static std::vector<std::uint8_t> known;
        const auto id = static_cast<std::size_t>(typeId);
        if (id >= known.size()) known.resize(id + 1, 0);
        if (known[id] == 0) known[id] = dynamic_cast<T*>(component) ? 1 : 2;
        if (known[id] == 2) return nullptr;
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
}

}  // namespace hc
