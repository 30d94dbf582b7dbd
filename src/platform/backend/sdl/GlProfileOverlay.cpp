/*
 * Paint draws a table of text cells cached by Refresh, which reads the profiler's statistics only
 * once every kRefreshFrames calls. In between, the same strings are painted again, so the numbers
 * hold still and the statistics are not worked out each frame. The profiler must outlive the call
 * only, as no reference to it is stored.
 */
#include "platform/backend/sdl/GlProfileOverlay.h"

#include <cstdio>

#include "platform/backend/sdl/GlUiPainter.h"

namespace hc {

namespace {

constexpr float kTextSize = 15;
constexpr float kRowHeight = 17;
constexpr float kNameWidth = 135;
constexpr float kNumberWidth = 68;
// Name column, four number columns and a margin: 135 + 4 * 68 + 10 = 417.
constexpr float kWidth = kNameWidth + 4 * kNumberWidth + 10;

std::string Ms(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

}  // namespace

void GlProfileOverlay::Refresh(const FrameProfiler& profiler) {
    cells_[0] = {"phase (ms)", "last", "median", "p99", "max"};
    for (int row = 0; row < FrameProfiler::kRows; ++row) {
        const FrameProfiler::Stats s = profiler.RecentStats(row);
        // Row 0 holds the headings, so profiler row n goes to table row n + 1.
        cells_[static_cast<size_t>(row) + 1] = {std::string(FrameProfiler::RowName(row)),
                                                Ms(profiler.LastMs(row)), Ms(s.medianMs), Ms(s.p99Ms),
                                                Ms(s.maxMs)};
    }
    char text[96];
    std::snprintf(text, sizeof text, "last %d frames, peak memory %.1f MB", profiler.recentCount(),
                  FrameProfiler::PeakResidentMegabytes());
    footer_ = text;
}

void GlProfileOverlay::Paint(ImDrawList& list, GlUiPainter& painter, const FrameProfiler& profiler,
                             ImVec2 origin) {
    // The counter starts at the limit, so the first call fills the cells before they are painted.
    // At 60 frames a second, 15 frames make a quarter of a second.
    if (++sinceRefresh_ >= kRefreshFrames) {
        sinceRefresh_ = 0;
        Refresh(profiler);
    }
    // One more row than there are cell rows leaves room for the footer; the 8 covers the padding
    // above and below.
    const float height = kRowHeight * static_cast<float>(cells_.size() + 1) + 8;
    list.AddRectFilled(origin, ImVec2(origin.x + kWidth, origin.y + height), IM_COL32(0, 0, 0, 170), 3);
    const ImU32 white = IM_COL32(255, 255, 255, 255), grey = IM_COL32(190, 190, 190, 255);
    float y = origin.y + 4;
    for (size_t r = 0; r < cells_.size(); ++r, y += kRowHeight) {
        // The headings and the last profiler row stand out in white.
        const ImU32 color = r == 0 || r == cells_.size() - 1 ? white : grey;
        for (int c = 0; c < kColumns; ++c) {
            // Column 0 ends 135 from the origin; column 1 spans 135 to 203, column 2 203 to 271.
            const float right = origin.x + kNameWidth + kNumberWidth * static_cast<float>(c);
            const float left = c == 0 ? origin.x + 6 : right - kNumberWidth;
            painter.PaintText(list, cells_[r][static_cast<size_t>(c)].c_str(), kTextSize, color,
                              ImVec2(left, y), ImVec2(right, y + kRowHeight), c == 0 ? 0 : 2, 0, false);
        }
    }
    // The loop has left y just below the last row.
    painter.PaintText(list, footer_.c_str(), kTextSize, grey, ImVec2(origin.x + 6, y),
                      ImVec2(origin.x + kWidth, y + kRowHeight), 0, 0, false);
}

}  // namespace hc
