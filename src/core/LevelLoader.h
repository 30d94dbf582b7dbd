#pragma once
// The intro's loader: holds the intro while it is on and, when asked, fills its bar for 200
// frames and starts play.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class Timeline;
class UIImage;

class LevelLoader : public Component {
  public:
    Ref<UIImage> loagingBar;
    Ref<GameObject> loadingPannel;
    Ref<Timeline> timeline;
    Ref<GameObject> SkipButton;
    bool isLoading = false;  // kept for the scene data

    void OnEnable() override;
    // Bound in the intro scene (its end).
    void LoadScene();

  private:
    Task Load();
};

}  // namespace hc
