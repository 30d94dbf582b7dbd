#pragma once
// One finger on the screen as the game sees it in a frame.
#include "platform/math/Types.h"

namespace hc {

// Numbered as the game expects: began is 0.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition{0, 0};  // since the previous frame; zero in the began phase
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace hc
