#pragma once

namespace hc {

// At the end: Hold stays on the last moment (still playing), Loop starts over, None stops and rewinds.
enum class TimelineWrapMode { Hold, Loop, None };

}  // namespace hc
