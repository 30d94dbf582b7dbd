#pragma once
// A picture (or a plain coloured rectangle when it has none), optionally filled partway.
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UITexture.h"

namespace hc {

enum class UIFillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public UIGraphic {
  public:
    UITexture sprite;
    // Shown instead of sprite when set (a downloaded icon).
    UITexture overrideSprite;
    UIFillMethod fillMethod = UIFillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: 0 starts at the bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial only

    // The picture shown: overrideSprite when set, else sprite.
    const UITexture& ShownTexture() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    // Fraction shown, 0 to 1; kept exactly as written (clamped only), since loaders count frames by it.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace hc
