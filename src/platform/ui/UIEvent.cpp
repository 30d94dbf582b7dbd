#include "platform/ui/UIEvent.h"

#include <exception>

#include "platform/core/Log.h"

namespace hc {

int UIEvent::Invoke(float value) const {
    int ran = 0;
    // A copy: a handler may rebind the event it was called from.
    const std::vector<UIAction> actions = actions_;
    for (const UIAction& action : actions) {
        try {
            if (action.Invoke(value)) ++ran;
        } catch (const std::exception& e) {
            ++ran;
            Log::Error(e.what());
        } catch (...) {
            ++ran;
            Log::Error("unknown failure in a UI handler");
        }
    }
    return ran;
}

}  // namespace hc
