/*
 * Turns finished rewarded videos into coins and moves the player between the store's panels. A
 * button name goes through BtnClick to Watch, which records the offer in
 * GlobalConstant::watchVideo and requests a video. The result is passed on to RewardedVideo, and
 * payment happens only when one of the success methods calls Pay. Pay advances the saved counter
 * and adds coins once the target is met. Offers are numbered from 1 in Watch but from 0 in Pay and
 * the arrays.
 */
#include "screens/WatchVideoStore.h"

#include <map>

#include "ads/RewardedVideo.h"
#include "core/Data.h"
#include "core/Data_TQX.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

// Member pointers let Pay and the labels reach the four separately named counters by index.
struct VideoOfferCounter {
    int (Data::*get)();
    void (Data::*set)(int);
};
constexpr VideoOfferCounter kVideoOfferCounters[WatchVideoStore::kOffers] = {
    {&Data::GetWatchVideo1, &Data::SetWatchVideo1},
    {&Data::GetWatchVideo2, &Data::SetWatchVideo2},
    {&Data::GetWatchVideo3, &Data::SetWatchVideo3},
    {&Data::GetWatchVideo4, &Data::SetWatchVideo4},
};

// The offer is 0 to 3 and is not range-checked.
int VideoOfferCount(int offer) {
    return (Data::Instance().*kVideoOfferCounters[offer].get)();
}

// An unassigned panel is skipped, so a scene may leave some out.
void SetVideoPanel(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* p = panel.Get()) p->SetActive(shown);
}

void SetVideoLabel(const Ref<UIText>& label, int value) {
    if (UIText* t = label.Get()) t->text = std::to_string(value);
}

}  // namespace

void WatchVideoStore::Start() {
    if (!soundmanager) soundmanager = Engine::Current().FindObjectOfType<SoundManger>();
    for (int i = 0; i < kOffers; ++i) {
        SetVideoLabel(watchvideoCount[static_cast<size_t>(i)], VideoOfferCount(i));
        SetVideoLabel(TotalWatchVideoText[static_cast<size_t>(i)], numberOfvideo[static_cast<size_t>(i)]);
    }
    ShowMoney();
    // Both lists are sized independently, so a reward without a label is passed over.
    for (size_t i = 0; i < reward.size(); ++i) {
        if (i < rewardText.size()) SetVideoLabel(rewardText[i], reward[i]);
    }
    GlobalConstant::isGunStor = false;
}

// Coins are read again every frame, so a balance changed elsewhere shows without a notification.
void WatchVideoStore::Update() {
    ShowMoney();
}

void WatchVideoStore::BtnClick(std::string name) {
    using Action = void (*)(WatchVideoStore&);
    // Built once and shared by all instances, which is why each action receives the screen as an
    // argument instead of capturing it.
    static const std::map<std::string, Action, std::less<>> table = {
        {"watc1", [](WatchVideoStore& s) { s.Watch(1); }},
        {"watc2", [](WatchVideoStore& s) { s.Watch(2); }},
        {"watc3", [](WatchVideoStore& s) { s.Watch(3); }},
        {"watc4", [](WatchVideoStore& s) { s.Watch(4); }},
        {"BtnWatchVideoPannel", [](WatchVideoStore& s) { s.Open(); }},
        {"btnCancel", [](WatchVideoStore& s) { s.Close(); }},
        {"btnErrorOk",
         [](WatchVideoStore& s) {
             SetVideoPanel(s.erroPanel, false);
             s.Click();
         }},
    };
    const auto found = table.find(name);
    if (found != table.end()) found->second(*this);
}

// Takes 1 to 4. When the network is unreachable, watchVideo keeps its previous value and nothing
// is requested.
void WatchVideoStore::Watch(int offer) {
    if (Reachability::Current() == NetworkReachability::NotReachable) {
        SetVideoPanel(erroPanel, true);
    } else if (offer <= 2) {
        // The result always comes in a later frame, so the code set after the request still pays.
        ShowRewardedAd();
        GlobalConstant::watchVideo = offer;
    } else {
        GlobalConstant::watchVideo = offer;
        ShowRewardedAd();
    }
    Click();
}

void WatchVideoStore::Open() {
    Time::setTimeScale(0);
    GlobalConstant::isPause = true;
    SetVideoPanel(videoStore, true);
    SetVideoPanel(mainPannel, false);
    Click();
    ShowMoney();
}

void WatchVideoStore::Close() {
    if (GlobalConstant::isGunStor) {
        // Cleared on the way out, so the next Close resumes the game unless the flag has been set
        // again.
        GlobalConstant::isGunStor = false;
        SetVideoPanel(videoStore, false);
        SetVideoPanel(gunStore, true);
    } else {
        // Undoes what Open did: pause flag, time scale and the two panels.
        GlobalConstant::isPause = false;
        Time::setTimeScale(1);
        SetVideoPanel(videoStore, false);
        SetVideoPanel(mainPannel, true);
    }
    Click();
}

void WatchVideoStore::Watch1Success() {
    Pay(0);
}

void WatchVideoStore::Watch2Success() {
    Log::Info(Data_TQX::isWatched ? "True" : "False", "Iswatch");
    Pay(1);
}

void WatchVideoStore::Watch3Success() {
    Pay(2);
}

void WatchVideoStore::Watch4Success() {
    Log::Info(Data_TQX::isWatched ? "True" : "False", "Iswatch");
    Pay(3);
}

// With the default first offer (target 3, reward 100), counts 1 and 2 are just saved; the third
// video adds 100 coins and saves 0.
void WatchVideoStore::Pay(int offer) {
    const auto i = static_cast<size_t>(offer);
    Data& data = Data::Instance();
    int count = VideoOfferCount(offer) + 1;
    // At or past the target pays: a counter left above a lowered target must not stall forever.
    if (count >= numberOfvideo[i]) {
        // An offer with no reward entry still restarts its counter, but adds no coins.
        if (i < reward.size()) {
            // Plain 32-bit sums that wrap instead of overflowing.
            data.SetCoins(
                static_cast<int>(static_cast<unsigned>(data.GetCoins()) + static_cast<unsigned>(reward[i])));
        }
        count = 0;
    }
    (data.*kVideoOfferCounters[i].set)(count);
    SetVideoLabel(watchvideoCount[i], count);
    ShowMoney();
}

void WatchVideoStore::ShowRewardedAd() {
    // The result comes in a later frame; a screen gone by then has no offer left to pay.
    Ref<WatchVideoStore> self(this);
    RewardedVideo::Request([self](ShowResult result) {
        if (WatchVideoStore* store = self.Get()) store->HandleShowResult(result);
    });
}

void WatchVideoStore::HandleShowResult(ShowResult result) {
    // Pays nothing itself; the coins come later through a success method.
    RewardedVideo::HandleResult(result);
}

void WatchVideoStore::ShowMoney() {
    SetVideoLabel(money, Data::Instance().GetCoins());
}

void WatchVideoStore::Click() {
    if (SoundManger* sound = soundmanager.Get()) sound->BtnClickSound();
}

}  // namespace hc
