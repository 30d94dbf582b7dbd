#include "ads/AdMob_TQX.h"

namespace hc {

void AdMob_TQX::RequestBanner() {
    if (bannerView) DestroyBanner();
    bannerView = std::make_unique<BannerStandIn>("admob", bannerID, bannerPosition);
    bannerView->Load();
}

void AdMob_TQX::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdMob_TQX::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

}  // namespace hc
