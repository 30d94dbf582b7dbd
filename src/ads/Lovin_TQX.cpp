/*
 * Starts the SDK with the key found in the static sdkKey, then reacts to the event strings the SDK
 * sends to this object. The key must be set before Start runs.
 */
#include "ads/Lovin_TQX.h"

#include "core/Data_TQX.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

void Lovin_TQX::Start() {
    Engine::Current().DontDestroyOnLoad(gameObject());
    AppLovin::SetSdkKey(sdkKey);
    AppLovin::InitializeSdk();
    AppLovin::LoadIncentInterstitial();
    AppLovin::SetUnityAdListener(gameObject().name);
    AppLovin::PreloadInterstitial();
}

void Lovin_TQX::onAppLovinEventReceived(const std::string& event) {
    if (Reachability::Current() == NetworkReachability::NotReachable) return;
    if (Engine::Current().ActiveScene().buildIndex == MenuSceneName) count = 0;
    // Searched for inside the text, so an event with more data around the name still pays; the
    // other events must match exactly.
    if (event.find("REWARDAPPROVEDINFO") != std::string::npos) {
        PlayerPrefs::SetString("a", "rewarded ad is called");
        AudioListener::volume = 1;
        Data_TQX::RewardedAdWatched();
        AppLovin::LoadIncentInterstitial();
    }
    if (event == "DISPLAYEDINTER" || event == "VIDEOBEGAN") {
        AppLovin::PreloadInterstitial();
        AudioListener::volume = 0;
    }
    if (event == "HIDDENINTER" || event == "VIDEOSTOPPED") AudioListener::volume = 1;
    // Away from the menu scene, failures 1 to 100 each ask for a new rewarded ad and the next one
    // does not.
    if (event == "LOADFAILED" && count < kMaxLoadRetries) {
        ++count;
        AppLovin::LoadIncentInterstitial();
    }
}

}  // namespace hc
