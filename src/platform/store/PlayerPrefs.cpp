/*
 * Forwards static preference calls to whichever store was last passed to Use. The pointer is not
 * owned, so whoever calls Use must keep the store alive and may pass null to detach it. Use has to
 * come before the first read or write.
 */
#include "platform/store/PlayerPrefs.h"

#include <stdexcept>

namespace hc {

namespace {
KeyValueStore* gStore = nullptr;
}  // namespace

void PlayerPrefs::Use(KeyValueStore* store) {
    gStore = store;
}
KeyValueStore* PlayerPrefs::Current() {
    return gStore;
}

KeyValueStore& PlayerPrefs::Store() {
    // Current() reports a missing store as null, but reads and writes come through here and throw
    // instead of quietly returning defaults.
    if (!gStore) throw std::logic_error("no preference store was opened");
    return *gStore;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

}  // namespace hc
