/*
 * Simulates a banner as three flags and records each call with AdCallLog, even after Destroy; no
 * call draws anything here.
 */
#include "platform/ads/BannerStandIn.h"

#include "platform/ads/AdCallLog.h"

namespace hc {

BannerStandIn::BannerStandIn(std::string network, std::string adUnitId, std::string position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), position_(std::move(position)) {
    AdCallLog::Record(network_, "createBanner", position_);
}

void BannerStandIn::Load() {
    AdCallLog::Record(network_, "loadBanner");
    // Nothing clears destroyed_, so a load after Destroy is recorded but leaves loaded_ unchanged.
    if (!destroyed_) loaded_ = true;
}

void BannerStandIn::Hide() {
    AdCallLog::Record(network_, "hideBanner");
    visible_ = false;
}

void BannerStandIn::Show() {
    AdCallLog::Record(network_, "showBanner");
    visible_ = true;
}

void BannerStandIn::Destroy() {
    AdCallLog::Record(network_, "destroyBanner");
    destroyed_ = true;
}

}  // namespace hc
