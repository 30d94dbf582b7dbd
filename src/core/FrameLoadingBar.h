#pragma once
// A loading bar timed by frames, not by real progress: it starts empty and gains kStep each
// frame; the frame its progress reaches 1 is the frame to load in. Progress is single precision
// on purpose: 200 steps of 0.005 stay just below 1, so the load comes on the 201st step and the
// bar never shows full.
#include "platform/core/Ref.h"

namespace hc {

class UIImage;

class FrameLoadingBar {
  public:
    static constexpr float kStep = 0.005f;

    // Empties the bar (a missing bar is skipped).
    explicit FrameLoadingBar(Ref<UIImage> bar);
    // One frame's step; true when progress is no longer below 1 (the bar is then left as it was).
    bool Step();
    float progress() const { return progress_; }

  private:
    Ref<UIImage> bar_;
    float progress_ = 0;
};

}  // namespace hc
