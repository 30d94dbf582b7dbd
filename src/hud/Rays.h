#pragma once
// A turning light-ray decoration: one degree about z per frame, so it turns faster at higher
// frame rates (a frame-counted effect, kept that way on purpose).
#include "platform/core/Component.h"

namespace hc {

class Rays : public Component {
  public:
    void Update() override;
};

}  // namespace hc
