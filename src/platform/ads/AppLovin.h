#pragma once
// Stand-in for the second rewarded network's SDK. Its results are not callbacks: they are event
// texts the SDK sends to one scene object, found by its name, on every component of it that
// listens (AppLovinListener).
#include <string>
#include <string_view>

namespace hc {

class AppLovinListener {
  public:
    virtual ~AppLovinListener() = default;
    virtual void onAppLovinEventReceived(const std::string& event) = 0;
};

namespace AppLovin {

// Banner positions of the SDK.
inline constexpr float kCenter = -10000;
inline constexpr float kBottom = -50000;
inline constexpr float kTop = -20000;
inline constexpr float kLeft = -30000;
inline constexpr float kRight = -40000;

void SetSdkKey(std::string_view key);
void InitializeSdk();
void SetUnityAdListener(std::string_view objectName);

void LoadIncentInterstitial();
bool IsIncentInterstitialReady();
void ShowRewardedInterstitial();

void PreloadInterstitial();
bool HasPreloadedInterstitial();
void ShowInterstitial();

void ShowAd(float x, float y);
void HideAd();

// Sends an event text to the registered listener object (also what a script's event does).
void SendEvent(std::string event);
// Forgets the key, the listener and the banner (tests).
void Reset();

}  // namespace AppLovin
}  // namespace hc
