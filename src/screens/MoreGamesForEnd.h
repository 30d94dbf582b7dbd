#pragma once
// One icon slot of the game-end screen. Slots alternate between their own app and the one three
// further on, from one game-end screen to the next. Hidden unless the stored configuration says "YES".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "screens/MoreGamesIcon.h"

namespace hc {

class UIImage;

class MoreGamesForEnd : public Component {
  public:
    int itemNumber = 1;
    int originalItemNumber = 0;
    int alternateItemNumber = 0;
    // Slot creations over the whole run.
    static inline int number = 0;
    Ref<UIImage> render;
    bool same = false;

    void Awake() override;
    void Start() override;

    void ChangeIcon();
    void ImageClicked();
    Task downloadImg(std::string url);

  private:
    MoreGamesIcon icon_;
};

}  // namespace hc
