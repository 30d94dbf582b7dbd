#pragma once
// Adapter of the rewarded-interstitial network: starts its SDK, keeps a rewarded and a plain
// interstitial loading, mutes the game while one of its ads is up and pays approved rewards.
// Its scene object survives scene loads.
#include <string>

#include "platform/ads/AppLovin.h"
#include "platform/core/Component.h"

namespace hc {

class Lovin_TQX : public Component, public AppLovinListener {
  public:
    static constexpr int kMaxLoadRetries = 100;

    static inline std::string sdkKey;
    int MenuSceneName = 1;  // build index of the menu scene
    int count = 0;          // rewarded reloads since the last event received in the menu

    void Start() override;
    void onAppLovinEventReceived(const std::string& event) override;
};

}  // namespace hc
