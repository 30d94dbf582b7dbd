#pragma once

namespace hc {

// IsTrue on a trigger means "set". Every mode reads the parameter as a number (bools and
// triggers as 0 or 1), so Equals works on floats that hold whole numbers as well as on ints.
enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

}  // namespace hc
