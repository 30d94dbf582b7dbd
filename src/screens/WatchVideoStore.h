#pragma once
// The rewarded-video store screen. So far only the payout entry points the reward code calls;
// the offers, counters and panels arrive with the store screen itself.

#include "platform/core/Component.h"

namespace hc {

class WatchVideoStore : public Component {
public:
    void Watch1Success();
    void Watch2Success();
    void Watch3Success();
    void Watch4Success();

    // How many payouts of each offer this screen received (read by the screen's panels).
    int successCount[4] = {0, 0, 0, 0};
};

}  // namespace hc
