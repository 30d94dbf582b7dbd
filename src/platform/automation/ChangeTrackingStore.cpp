/*
 * Passes writes and deletes to the wrapped store first and marks the key afterwards, so a call
 * that throws there leaves the key unmarked.
 */
#include "platform/automation/ChangeTrackingStore.h"

namespace hc {

void ChangeTrackingStore::SetInt(std::string_view key, int value) {
    inner_.SetInt(key, value);
    changed_.emplace(key);
}

void ChangeTrackingStore::SetFloat(std::string_view key, float value) {
    inner_.SetFloat(key, value);
    changed_.emplace(key);
}

void ChangeTrackingStore::SetString(std::string_view key, std::string_view value) {
    inner_.SetString(key, value);
    changed_.emplace(key);
}

void ChangeTrackingStore::DeleteKey(std::string_view key) {
    inner_.DeleteKey(key);
    changed_.emplace(key);
}

std::set<std::string> ChangeTrackingStore::TakeChangedKeys() {
    // Copied rather than moved, because the two sets differ in comparator type.
    std::set<std::string> out(changed_.begin(), changed_.end());
    changed_.clear();
    return out;
}

}  // namespace hc
