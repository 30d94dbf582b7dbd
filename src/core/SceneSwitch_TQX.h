#pragma once
// The splash: fills its bar for 200 frames, then opens the menu.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class UIImage;

class SceneSwitch_TQX : public Component {
  public:
    Ref<UIImage> FillBar;
    // Kept for the scene data; the bar is timed by frames.
    int time = 0;
    int scene = 0;

    void Start() override;

  private:
    Task Loading();
};

}  // namespace hc
