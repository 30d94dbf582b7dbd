#pragma once
// Opens a web address in the desktop's browser by starting `xdg-open` with the address as its
// only argument (an argument vector, no shell). Only http and https addresses are opened; an
// address starting with "-" (it would read as an option), one holding spaces or control
// characters, or one longer than kMaxLength is refused. Without a desktop session (neither
// DISPLAY nor WAYLAND_DISPLAY set) or without xdg-open, nothing opens. Every refusal and failure
// is logged as a warning, with the address cut to scheme, host and path.
//
// The call never waits for the child: children that ended are reaped by ReapChildren, which the
// network service calls each frame (and Open calls too).
#include <string_view>

namespace hc {

class UrlOpener {
  public:
    static constexpr std::size_t kMaxLength = 2048;

    // True when the browser was started.
    static bool Open(std::string_view url);
    // Empty when `url` may be opened, else why not.
    static std::string_view Refusal(std::string_view url);
    // Collects children that have ended, without waiting; logs those that failed.
    static void ReapChildren();
    // Started children not yet reaped.
    static int RunningChildren();
};

}  // namespace hc
