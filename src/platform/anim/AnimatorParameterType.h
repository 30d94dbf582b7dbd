#pragma once

namespace hc {

// A trigger is a bool that stays set until a transition that tests it fires (or it is reset).
enum class AnimatorParameterType { Bool, Int, Float, Trigger };

}  // namespace hc
