/*
 * Drives character browsing, purchase and the start of play. The arrow buttons move the index, and
 * each successful step aims the camera, stores the character as selected and refreshes the buy and
 * select buttons. Buying raises the ownership counter, and selecting starts Load, which fills the
 * loading bar. The scene to load is chosen from the stored character, not from the index. Update
 * refreshes the arrows and the coin label and watches the bar.
 */
#include "screens/ObjectSelection.h"

#include <string>

#include "ads/RewardedVideo.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/MainMenuCamera.h"

namespace hc {

namespace {

void SelectionShow(const Ref<GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

std::string ObjectSelection::PlaySceneFor(int character) {
    return character == 0 ? "GamePlay 2" : "GamePlay";
}

void ObjectSelection::Awake() {
    Data::Instance().SetPlayer(0);
    ShowCoins();
    soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    AimCamera(0);
}

void ObjectSelection::AimCamera(int at) {
    // An index without a camera position leaves the camera on its previous target.
    if (!mainMenuCamera || at < 0 || at >= static_cast<int>(camePosList.size())) return;
    mainMenuCamera->target = camePosList[static_cast<size_t>(at)];
}

void ObjectSelection::ShowCoins() {
    if (totalCoins) totalCoins->text = std::to_string(Data::Instance().GetCoins());
}

void ObjectSelection::Click() {
    if (soundManager) soundManager->BtnClickSound();
}

void ObjectSelection::ShowOwnership() {
    // With a stored counter of 2, characters 0 to 2 count as owned and character 3 is locked.
    const bool locked = Data::Instance().GetPurchasedPlayer() < index;
    SelectionShow(buyButton, locked);
    SelectionShow(pricePannel, locked);
    SelectionShow(selectButton, !locked);
    if (locked && priceText && index < static_cast<int>(price.size())) {
        priceText->text = std::to_string(price[static_cast<size_t>(index)]);
    }
}

// Brings the screen back to character 0, which is shown as owned without looking at the counter.
// Index, stored selection and camera target are reset together, because the other methods expect
// them to agree.
void ObjectSelection::ResetCameraPos() {
    AimCamera(0);
    Data::Instance().SetPlayer(0);
    ShowCoins();
    SelectionShow(buyButton, false);
    SelectionShow(pricePannel, false);
    SelectionShow(selectButton, true);
    index = 0;
    Log::Info(Data::Instance().GetPlayer());
    Log::Info(Data::Instance().GetPurchasedPlayer());
}

void ObjectSelection::nextButton() {
    ++index;
    // At the last character the step is taken back and the method ends early: no sound, and the
    // stored selection stays as it was.
    if (index > Count() - 1) {
        index = Count() - 1;
        return;
    }
    AimCamera(index);
    Data::Instance().SetPlayer(index);
    ShowOwnership();
    Click();
}

void ObjectSelection::PreviousButton() {
    --index;
    if (index < 0) {
        index = 0;
        return;
    }
    AimCamera(index);
    Data::Instance().SetPlayer(index);
    Log::Info(Data::Instance().GetPlayer(), "PlayerIndex");
    ShowOwnership();
    Click();
}

void ObjectSelection::Buy() {
    // A character without an entry in the price table costs 0.
    const int cost =
        index >= 0 && index < static_cast<int>(price.size()) ? price[static_cast<size_t>(index)] : 0;
    Data& data = Data::Instance();
    // Strictly less: a balance equal to the price is not enough.
    if (cost < data.GetCoins()) {
        // With a price of 500, a balance of 501 buys and leaves 1, while 500 opens the error
        // panel.
        data.SetPurchasedPlayer(data.GetPurchasedPlayer() + 1);
        data.SetCoins(data.GetCoins() - cost);
        SelectionShow(buyButton, false);
        SelectionShow(pricePannel, false);
        SelectionShow(selectButton, true);
    } else {
        SelectionShow(errorPannel, true);
    }
    Click();
}

void ObjectSelection::CancelBtn() {
    SelectionShow(errorPannel, false);
    Click();
}

void ObjectSelection::Update() {
    // Each arrow is hidden at its end of the list; with a single character both are.
    SelectionShow(BtnNext, index + 1 != Count());
    SelectionShow(BtnPrevious, index != 0);
    ShowCoins();
    if (!loadingbar) return;
    if (isLoading) loadingbar->SetFillAmount(loadingbar->fillAmount() + 0.01f);
    // Acts on the bar's fill whoever raised it, so the steps made by Load count as well as those
    // made here.
    if (loadingbar->fillAmount() >= 0.9f) {
        isLoading = false;
        Engine::Current().LoadScene(PlaySceneFor(Data::Instance().GetPlayer()));
    }
}

void ObjectSelection::SelectBtn() {
    SelectionShow(loadingPannel, true);
    Click();
    StartCoroutine(Load());
}

Task ObjectSelection::Load() {
    float progress = 0;
    if (loadingbar) loadingbar->SetFillAmount(progress);
    co_await WaitForNextFrame();
    // One step per frame. With a bar present, its fill reaches the 0.9 that Update watches for
    // after about 180 steps of 0.005, so the scene is requested there first; without a bar, Update
    // returns early and the call after this loop makes the request.
    for (progress += 0.005f; progress < 1.0f; progress += 0.005f) {
        if (loadingbar) loadingbar->SetFillAmount(progress);
        co_await WaitForNextFrame();
    }
    Engine::Current().LoadScene(PlaySceneFor(Data::Instance().GetPlayer()));
}

void ObjectSelection::BtnWatchVideo() {
    ShowRewardedAd();
    SelectionShow(errorPannel, false);
    GlobalConstant::watchVideo = 5;
}

void ObjectSelection::WatchVideo() {}

void ObjectSelection::ShowRewardedAd() {
    // The video may outlast this screen, so the callback holds a reference it can test instead of
    // a bare pointer.
    Ref<ObjectSelection> self = this;
    RewardedVideo::Request([self](ShowResult result) {
        if (ObjectSelection* screen = self.Get()) screen->HandleShowResult(result);
    });
}

void ObjectSelection::HandleShowResult(ShowResult result) {
    RewardedVideo::HandleResult(result);
}

}  // namespace hc
