#pragma once
// Stand-in for the banner and interstitial network's SDK: a banner view and an interstitial,
// each with the SDK's five events, loaded with a request. Events arrive on the main thread after
// the network's load time; a view that was dropped gets no more events.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdScreen.h"

namespace hc::AdMob {

struct AdEventHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddTestDevice(std::string deviceId);
        AdRequest Build() const { return AdRequest(testDevices_); }

      private:
        std::vector<std::string> testDevices_;
    };

    const std::vector<std::string>& TestDevices() const { return testDevices_; }

  private:
    explicit AdRequest(std::vector<std::string> testDevices) : testDevices_(std::move(testDevices)) {}
    std::vector<std::string> testDevices_;
};

void Initialize(std::string_view appId);

struct AdViewState;

class BannerView {
  public:
    BannerView(std::string_view adUnitId, AdBannerSize size, AdBannerPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEventHandlers& Events();
    // Shows itself once loaded (banners always fill).
    void LoadAd(const AdRequest& request);
    void Hide();
    void Destroy();

    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;

  private:
    std::shared_ptr<AdViewState> state_;
    std::shared_ptr<AdBannerSlot> slot_;
};

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string_view adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEventHandlers& Events();
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();

  private:
    std::shared_ptr<AdViewState> state_;
};

}  // namespace hc::AdMob
