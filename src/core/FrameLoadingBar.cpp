/*
 * Adds a fixed step per call and keeps returning true after the end, so callers should act on the
 * first true.
 */
#include "core/FrameLoadingBar.h"

#include "platform/ui/UIImage.h"

namespace hc {

FrameLoadingBar::FrameLoadingBar(Ref<UIImage> bar) : bar_(bar) {
    if (UIImage* image = bar_.Get()) image->SetFillAmount(0);
}

bool FrameLoadingBar::Step() {
    progress_ += kStep;
    if (!(progress_ < 1.0f)) return true;
    if (UIImage* image = bar_.Get()) image->SetFillAmount(progress_);
    return false;
}

}  // namespace hc
