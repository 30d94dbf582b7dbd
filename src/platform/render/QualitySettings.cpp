/*
 * Holds the fixed table of quality levels and the index of the chosen one, which Current turns
 * into a level for its callers to read.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace hc {

int QualitySettings::current_ = QualitySettings::kDefaultLevel;

// Built on the first call and never changed, so references to it and its levels stay valid.
const std::vector<QualityLevel>& QualitySettings::Levels() {
    // name, resolution scale, shadows, shadow map, soft, shadow distance, draw distance, particles
    static const std::vector<QualityLevel> levels = {
        {"Fastest", 0.5f, false, 512, false, 0, 180, 100},
        {"Fast", 0.75f, false, 512, false, 0, 260, 250},
        {"Simple", 1.0f, true, 512, false, 40, 350, 500},
        {"Good", 1.0f, true, 1024, false, 60, 500, 750},
        {"Beautiful", 1.0f, true, 1024, true, 80, 700, 1000},
        {"Fantastic", 1.0f, true, 1024, true, 100, 1000, 1500},
    };
    return levels;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // Clamping here keeps Current's unchecked index valid: -1 becomes 0 and 9 becomes 5.
    // Shortening the table means checking kDefaultLevel too.
    current_ = std::clamp(index, 0, static_cast<int>(Levels().size()) - 1);
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> out;
    for (const QualityLevel& level : Levels()) out.push_back(level.name);
    return out;
}

const QualityLevel& QualitySettings::Current() {
    return Levels()[static_cast<size_t>(current_)];
}

void QualitySettings::Reset() {
    current_ = kDefaultLevel;
}

}  // namespace hc
