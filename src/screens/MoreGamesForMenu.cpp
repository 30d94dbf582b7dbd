/*
 * Changes the promoted icon each time the panel is enabled and then on a timer. Both routes go
 * through ChangeIcon, which advances the shared index and starts a download of that item's
 * picture, while a tap opens the link stored under the same index. A drag moves the panel with the
 * touch point and keeps its button disabled until the drag ends.
 */
#include "screens/MoreGamesForMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "player/MyUtility.h"
#include "screens/GetSplashLink.h"

namespace hc {

void MoreGamesForMenu::Awake() {
    if (PlayerPrefs::GetString("CanshowCustomPopup") != "YES") gameObject().SetActive(false);
}

void MoreGamesForMenu::OnEnable() {
    // Must be set before ChangeIcon, which hands this image to the download.
    render = gameObject().GetComponent<UIImage>();
    ChangeIcon();
}

void MoreGamesForMenu::Update() {
    timer += Engine::Current().time().deltaTime;
    if (timer >= changeIconTimer) {
        // The excess is dropped rather than carried over, so a slow frame lengthens the interval
        // instead of bringing the next change forward.
        timer = 0;
        ChangeIcon();
    }
}

void MoreGamesForMenu::ChangeIcon() {
    same = false;
    // 1 to 6 and round again: the seventh app is the game-end screen's only.
    currentIcon = currentIcon > 5 ? 1 : currentIcon + 1;
    StartCoroutine(downloadImg(PlayerPrefs::GetString(GetSplashLink::ImageKey(currentIcon))));
}

void MoreGamesForMenu::ImageClicked() {
    Log::Info("Image Clicked");
    UrlOpener::Open(PlayerPrefs::GetString(GetSplashLink::GameKey(currentIcon)));
}

// Enabling the panel again resumes with the next icon, not the one that was closed.
void MoreGamesForMenu::Cross() {
    gameObject().SetActive(false);
}

void MoreGamesForMenu::BeginDrag() {
    Log::Info("Drag Down");
    // A drag must not end as a tap on the icon.
    if (auto* button = gameObject().GetComponent<UIButton>()) button->SetEnabled(false);
}

void MoreGamesForMenu::Drag() {
    const Vector3 at = MyUtility::touchPosition();
    if (auto* rect = gameObject().GetComponent<UIRect>()) rect->SetScreenPosition({at.x, at.y});
}

void MoreGamesForMenu::EndDrag() {
    Log::Info("Drag Up");
    if (auto* button = gameObject().GetComponent<UIButton>()) button->SetEnabled(true);
}

Task MoreGamesForMenu::downloadImg(std::string url) {
    return icon_.Download(std::move(url), render);
}

}  // namespace hc
