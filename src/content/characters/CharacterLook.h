#pragma once
// How one character looks: build, colours and outfit pieces.
#include <string>

#include "platform/math/Types.h"

namespace hc {

enum class HeadWear { ShortHair, LongHair, Bald, Cap, PoliceCap, Beanie };

struct CharacterLook {
    std::string name;
    float height = 1.8f;  // metres
    float build = 1;      // width of shoulders, hips and limbs
    Color skin{0.86f, 0.68f, 0.55f, 1};
    Color hair{0.15f, 0.1f, 0.06f, 1};
    Color top{0.3f, 0.4f, 0.6f, 1};
    Color bottom{0.2f, 0.2f, 0.25f, 1};
    Color shoes{0.1f, 0.1f, 0.1f, 1};
    Color accent{0.8f, 0.8f, 0.8f, 1};  // cap, belt, vest or scarf
    HeadWear headWear = HeadWear::ShortHair;
    bool longCoat = false;  // the top reaches down over the hips
    bool beard = false;
    bool glasses = false;
    bool vest = false;  // a police vest over the top
    bool backpack = false;
};

}  // namespace hc
