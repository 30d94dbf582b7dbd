#pragma once
// The menu's more-games icon: shows the promoted apps 1 to 6 in turn, opens the tapped one's
// store page, can be dragged about and closed. Hidden unless the stored configuration says "YES".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "screens/MoreGamesIcon.h"

namespace hc {

class UIImage;

class MoreGamesForMenu : public Component {
  public:
    float timer = 0;
    float changeIconTimer = 15;
    // Shared by every menu panel for the whole run.
    static inline int currentIcon = 0;
    Ref<UIImage> render;
    bool same = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ChangeIcon();
    void ImageClicked();
    void Cross();
    void BeginDrag();
    void Drag();
    void EndDrag();
    Task downloadImg(std::string url);

  private:
    MoreGamesIcon icon_;
};

}  // namespace hc
