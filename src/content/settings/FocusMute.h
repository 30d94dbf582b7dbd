#pragma once
// Silences the game while its window is in the background, when the player asked for it, and
// gives back the volume they had.
#include "platform/core/Component.h"

namespace hc {

class FocusMute : public Component {
  public:
    void OnApplicationFocus(bool focused) override;
    bool Muted() const { return muted_; }

  private:
    bool muted_ = false;
    float volume_ = 1;
};

}  // namespace hc
