#pragma once
// Carries a "pressed this frame" input over to the next physics step when the frame that saw the
// press ran none (physics at 50 Hz, frames at 60 Hz), and hands it out once per frame at most.
#include <cstdint>

namespace hc {

class PressLatch {
  public:
    // In the physics step: whether the press counts now.
    bool Take(bool pressedThisFrame);
    // In the per-frame step: keeps a press no physics step of this frame took.
    void Keep(bool pressedThisFrame);

  private:
    std::uint64_t takenFrame_ = ~std::uint64_t{0};
    bool pending_ = false;
};

}  // namespace hc
