/*
 * Pays the reward for a watched video, chosen by the number in GlobalConstant::watchVideo, which
 * must therefore be set before the call. Numbers outside 1 to 7 pay nothing.
 */
#include "core/Data_TQX.h"

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "screens/WatchVideoStore.h"

namespace hc {

void Data_TQX::Awake() { Engine::Current().DontDestroyOnLoad(gameObject()); }

void Data_TQX::RewardedAdWatched() {
    WatchVideoStore* store = Engine::Current().FindObjectOfType<WatchVideoStore>();
    Log::Info("Reward Received");
    switch (GlobalConstant::watchVideo) {
        // Cases 1 to 4 are handled by the store screen, so they do nothing when no WatchVideoStore
        // is found; the later cases do not need it.
        case 1:
            if (store) store->Watch1Success();
            break;
        case 2:
            if (store) store->Watch2Success();
            break;
        case 3:
            if (store) store->Watch3Success();
            break;
        case 4:
            if (store) store->Watch4Success();
            break;
        case 5:
        case 7: {
            // Plain 32-bit arithmetic that wraps rather than overflowing.
            auto coins = static_cast<unsigned>(Data::Instance().GetCoins()) + 500u;
            Data::Instance().SetCoins(static_cast<int>(coins));
            break;
        }
        // Goes to the counter in GlobalConstant, not to the ammunition saved by Data.
        case 6: GlobalConstant::ammoCount += 10; break;
        default: break;
    }
}

}  // namespace hc
