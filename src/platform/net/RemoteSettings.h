#pragma once
// Settings a server can change without a new release. Reads come from the last fetched
// document, which the store keeps under kCacheKey, so they work offline and on the next start;
// with no stored copy (or an unusable one) every read gives its default. A fetch started by the
// network service replaces the stored copy once it succeeds with a usable document, for the
// reads after it; a failed fetch or a bad document keeps the copy there was.
#include <string>
#include <string_view>

namespace hc {

class RemoteSettings {
  public:
    static constexpr std::string_view kCacheKey = "RemoteSettingsCache";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
};

}  // namespace hc
