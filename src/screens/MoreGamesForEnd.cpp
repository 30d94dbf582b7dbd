/*
 * Shows one promoted app's icon after a game and opens its link when tapped; the picture address
 * and the link both come from stored preferences under the item number.
 */
#include "screens/MoreGamesForEnd.h"

#include "platform/core/GameObject.h"
#include "platform/net/UrlOpener.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "screens/GetSplashLink.h"

namespace hc {

void MoreGamesForEnd::Awake() {
    if (PlayerPrefs::GetString("CanshowCustomPopup") != "YES") gameObject().SetActive(false);
    originalItemNumber = itemNumber;
    alternateItemNumber = itemNumber + 3;
    ++number;
}

void MoreGamesForEnd::Start() {
    // Awake has already raised the shared count: at an odd count slot 1 shows item 1, at an even
    // one item 4.
    itemNumber = number % 2 != 0 ? originalItemNumber : alternateItemNumber;
    render = gameObject().GetComponent<UIImage>();
    ChangeIcon();
}

void MoreGamesForEnd::ChangeIcon() {
    same = false;
    StartCoroutine(downloadImg(PlayerPrefs::GetString(GetSplashLink::ImageKey(itemNumber))));
}

void MoreGamesForEnd::ImageClicked() {
    UrlOpener::Open(PlayerPrefs::GetString(GetSplashLink::GameKey(itemNumber)));
}

Task MoreGamesForEnd::downloadImg(std::string url) {
    return icon_.Download(std::move(url), render);
}

}  // namespace hc
