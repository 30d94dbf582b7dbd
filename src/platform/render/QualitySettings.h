#pragma once
// The project's quality list and the current level. The game switches levels from its menu
// (0 low, 1 medium, 5 high; 2 at menu start); the renderer reads the current level every frame,
// so a change shows in the next drawn frame.
#include <string>
#include <vector>

#include "platform/render/QualityLevel.h"

namespace hc {

class QualitySettings {
  public:
    static int GetQualityLevel() { return current_; }
    // Out-of-range indices are clamped to the list. Every change takes effect at the next frame;
    // the flag is accepted for the callers that pass it.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    static const QualityLevel& Current();
    // Back to the default level (tests).
    static void Reset();

    static constexpr int kDefaultLevel = 5;

  private:
    static int current_;
};

}  // namespace hc
