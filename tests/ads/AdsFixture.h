#pragma once
// A fresh engine with the network and ad services, an in-memory store, every ad stand-in and
// shared ad value back at its start, the network steered (reachable, pings answered in 30 ms)
// and the scene objects the ad code needs: ids, the connectivity check and both adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdMob_TQX.h"
#include "ads/AdsCaller_TQX.h"
#include "ads/AdsIds_TQX.h"
#include "ads/CheckInternetConnectivity_TQX.h"
#include "ads/Lovin_TQX.h"
#include "core/GlobalConstantFields.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSteering.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetSteering.h"
#include "platform/net/NetworkService.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace hc::testing {

class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr const char* kPingAddress = "192.0.2.1";

    AdsFixture() {
        ResetGlobalConstants();
        AdService::ResetStandIns();
        AdsIds_TQX::ResetShared();
        AdMob_TQX::bannerView.reset();
        AdMob_TQX::interstitial.reset();
        CheckInternetConnectivity_TQX::_instance = nullptr;
        AudioListener::volume = 1;
        NetSteering::ResetAll();
        NetSteering::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        NetSteering::ForcePing(ForcedPing{true, 30, 1});
        PlayerPrefs::Use(&store);
        engine.AddService<NetworkService>();
        engine.AddService<AdService>();
    }
    ~AdsFixture() override {
        AdMob_TQX::bannerView.reset();
        AdMob_TQX::interstitial.reset();
        AdService::ResetStandIns();
        NetSteering::ResetAll();
        PlayerPrefs::Use(nullptr);
    }

    // The ids, the check and the adapters, as the scenes place them; one frame runs their starts.
    void AddAdObjects() {
        engine.CreateGameObject("AdsIds").AddComponent<AdsIds_TQX>();
        checker =
            &engine.CreateGameObject("InternetConnectivity").AddComponent<CheckInternetConnectivity_TQX>();
        checker->address = kPingAddress;
        engine.CreateGameObject("AdMob").AddComponent<AdMob_TQX>();
        lovin = &engine.CreateGameObject("AppLovinEvents").AddComponent<Lovin_TQX>();
        Frames(1);
    }

    // A switched-off panel carrying the sequencer of `location`.
    AdsCaller_TQX& AddPanel(AdLocation location) {
        GameObject& panel = engine.CreateGameObject("AdPanel");
        panel.SetActive(false);
        auto& caller = panel.AddComponent<AdsCaller_TQX>();
        caller.adLocation = location;
        return caller;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }

    static std::vector<std::string> Calls() { return AdCallLog::Take(); }
    static long CountOf(const std::vector<std::string>& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    }
    // Calls that ask a network whether it has an interstitial, in order.
    static std::vector<std::string> ReadinessAsks(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.starts_with("chartboost.hasInterstitial") || c == "admob.isLoaded" ||
                c == "video.isReady" || c == "applovin.hasPreloadedInterstitial") {
                out.push_back(c);
            }
        }
        return out;
    }
    static std::vector<std::string> Shows(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.find(".show") != std::string::npos && c.find("Banner") == std::string::npos)
                out.push_back(c);
        }
        return out;
    }

    MemoryStore store;
    CaptureSink log;
    Engine engine;
    CheckInternetConnectivity_TQX* checker = nullptr;
    Lovin_TQX* lovin = nullptr;
};

}  // namespace hc::testing
