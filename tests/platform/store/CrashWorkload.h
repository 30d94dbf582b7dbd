#pragma once
// The writes the crash test's child makes, shared with the parent that checks them. Step n
// overwrites one of a few slots, cycling through int, float and string values so slots change
// type, with the odd large string to spill onto overflow pages and push the log to checkpoint.
// The steps are grouped into frames of one to four (a purchase writes several keys), each
// committed as the game commits at the end of a frame.
#include <cstdint>
#include <string>

#include "platform/core/Text.h"
#include "platform/store/KeyValueStore.h"

namespace hc::crash {

constexpr std::int64_t kSlots = 61;  // prime to 3, so each slot sees every type in turn

// Steps in the frame that starts at step `first`.
inline std::int64_t FrameSize(std::int64_t first) {
    return 1 + first % 4;
}

inline std::string SlotKey(std::int64_t slot) {
    return Concat("slot/", slot);
}

inline std::string StepText(std::int64_t step) {
    const std::size_t padding = step % 97 == 0 ? 5000 : static_cast<std::size_t>(step % 200);
    return Concat("step ", step, " '; --", std::string(padding, '='));
}

inline void WriteStep(KeyValueStore& store, std::int64_t step) {
    const std::string key = SlotKey(step % kSlots);
    switch (step % 3) {
        case 0:
            store.SetInt(key, static_cast<int>(step));
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(step));
            break;
        default:
            store.SetString(key, StepText(step));
            break;
    }
}

// True when the store holds exactly what WriteStep(step) wrote, type included.
inline bool HoldsStep(KeyValueStore& store, std::int64_t step) {
    const std::string key = SlotKey(step % kSlots);
    switch (step % 3) {
        case 0:
            return store.GetInt(key, -1) == static_cast<int>(step);
        case 1:
            return store.GetInt(key, -1) == -1 && store.GetFloat(key, -1) == static_cast<float>(step);
        default:
            return store.GetInt(key, -1) == -1 && store.GetString(key) == StepText(step);
    }
}

}  // namespace hc::crash
