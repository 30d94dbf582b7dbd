#pragma once
// The menu's showroom: the selectable characters on lit plinths in a row, each with the place
// the menu camera views it from.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class Engine;

struct Showroom {
    std::vector<Ref<GameObject>> characters;
    std::vector<Ref<Transform>> viewpoints;
};

Showroom BuildShowroom(Engine& engine);

}  // namespace hc
