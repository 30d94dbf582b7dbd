/*
 * Turns settings text into a flat map of typed values and reads them back by type. Parse refuses
 * bad text as a whole, then sorts each member into the variant. The getters look a key up through
 * Find and ask the variant for one exact type, so a wrong type ends like a missing key. Nothing is
 * converted: the number 1 does not read as true.
 */
#include "platform/net/RemoteSettingsDocument.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace hc {

namespace {
using Json = nlohmann::json;
}

std::optional<RemoteSettingsDocument> RemoteSettingsDocument::Parse(std::string_view text,
                                                                    std::string* error) {
    auto fail = [error](const char* why) -> std::optional<RemoteSettingsDocument> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) return fail("settings document too large");
    bool tooDeep = false;
    // Deep nesting is refused while parsing, before it can cost stack or memory.
    auto limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        // Once the limit is crossed this stays false, so later values are dropped too.
        return !tooDeep;
    };
    Json json = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
    // Must come before the discarded check, since refused values can look like bad JSON and would
    // give the wrong reason.
    if (tooDeep) return fail("settings document nested too deeply");
    if (json.is_discarded()) return fail("settings document is not JSON");
    if (!json.is_object()) return fail("settings document is not a JSON object");
    RemoteSettingsDocument document;
    for (auto& [key, value] : json.items()) {
        // A member that matches no branch below stays Other: it still counts in size(), but every
        // getter gives the default for it.
        Value v = Other{};
        if (value.is_boolean()) {
            v = value.get<bool>();
        } else if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto u = value.get<unsigned long long>();
                // 9223372036854775808 is one past LLONG_MAX, so it stays Other instead of wrapping
                // to a negative number.
                if (u <= static_cast<unsigned long long>(LLONG_MAX)) v = static_cast<long long>(u);
            } else {
                v = value.get<long long>();
            }
        } else if (value.is_string()) {
            v = value.get<std::string>();
        }
        document.values_[key] = std::move(v);
    }
    return document;
}

const RemoteSettingsDocument::Value* RemoteSettingsDocument::Find(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int RemoteSettingsDocument::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const long long* n = v ? std::get_if<long long>(v) : nullptr;
    // Checked before narrowing: 3000000000 fits long long but not int, so it gives the default.
    if (!n || *n < INT_MIN || *n > INT_MAX) return defaultValue;
    return static_cast<int>(*n);
}

bool RemoteSettingsDocument::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : defaultValue;
}

std::string RemoteSettingsDocument::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

}  // namespace hc
