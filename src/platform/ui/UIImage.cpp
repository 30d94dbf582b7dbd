/*
 * Clamps fill writes, so 1.2 is stored as 1.
 */
#include "platform/ui/UIImage.h"

#include "platform/math/Mathf.h"

namespace hc {

void UIImage::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace hc
