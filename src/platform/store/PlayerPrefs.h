#pragma once
// The game's door to the persistent key-value store the app opened at start-up.
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace hc {

class PlayerPrefs {
public:
    // The app (or a test) hands over the store it opened; the store must outlive its use.
    static void Use(KeyValueStore* store);
    static KeyValueStore* Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

private:
    static KeyValueStore& Store();
};

}  // namespace hc
