#pragma once
// Stand-in for a network's banner view: no ad network is reachable from this product's
// machines, so the banner is a labelled strip the front end draws while it is shown.
#include <string>

namespace hc {

class BannerStandIn {
public:
    BannerStandIn(std::string network, std::string adUnitId, std::string position);

    void Load();
    void Hide();
    void Show();
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return loaded_ && visible_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    const std::string& Position() const { return position_; }

private:
    std::string network_;
    std::string adUnitId_;
    std::string position_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
};

}  // namespace hc
