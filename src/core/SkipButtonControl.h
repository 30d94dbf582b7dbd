#pragma once
// The intro's skip button: offered once the intro has been seen, it stops the intro and starts
// play after its own, quicker bar.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class Timeline;
class UIImage;

class SkipButtonControl : public Component {
  public:
    Ref<GameObject> skipButton;
    bool isLoading = false;
    Ref<UIImage> loagingBar;
    Ref<GameObject> loadingPannel;
    Ref<Timeline> timeline;

    void Start() override;
    void Update() override;
    // The skip button's action.
    void LoadScene();
};

}  // namespace hc
