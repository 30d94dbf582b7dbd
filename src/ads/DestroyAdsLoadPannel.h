#pragma once
// The "loading ad" overlay: gone a moment after it is shown.
#include "platform/core/Component.h"

namespace hc {

class DestroyAdsLoadPannel : public Component {
  public:
    static constexpr float kLifeSeconds = 0.3f;
    void OnEnable() override;
};

}  // namespace hc
