/*
 * Each enable stamps the scope with the next serial, so re-enabling ranks it newest.
 */
#include "platform/ui/UIFocusScope.h"

namespace hc {

namespace {
std::uint64_t g_focusScopeSerial = 0;
}  // namespace

void UIFocusScope::OnEnable() {
    shownSerial_ = ++g_focusScopeSerial;
}

}  // namespace hc
