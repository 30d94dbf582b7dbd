#pragma once
// Depth-first search below `root` for the first object with that name (root itself excluded).
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hc::test {

inline Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

}  // namespace hc::test
