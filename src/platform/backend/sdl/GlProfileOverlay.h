#pragma once
// The F3 table of frame phases: each phase's last, median, p99 and maximum time over the
// profiler's recent frames, refreshed a few times a second so the numbers can be read.
#include <imgui.h>

#include <array>
#include <string>

#include "platform/core/FrameProfiler.h"

namespace hc {

class GlUiPainter;

class GlProfileOverlay {
  public:
    // Paints the table with its top-left corner at `origin`.
    void Paint(ImDrawList& list, GlUiPainter& painter, const FrameProfiler& profiler, ImVec2 origin);

  private:
    static constexpr int kColumns = 5;
    static constexpr int kRefreshFrames = 15;
    void Refresh(const FrameProfiler& profiler);

    std::array<std::array<std::string, kColumns>, FrameProfiler::kRows + 1> cells_;
    std::string footer_;
    int sinceRefresh_ = kRefreshFrames;
};

}  // namespace hc
