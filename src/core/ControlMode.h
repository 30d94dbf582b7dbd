#pragma once

namespace hc {

// Keyboard and on-screen buttons, or the touch-control package.
enum class ControlMode { simple = 1, touch = 2 };

}  // namespace hc
