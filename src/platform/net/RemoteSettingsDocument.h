#pragma once
// A remote settings document: one JSON object whose members are the settings, for example
// {"AdPriority0": 3, "CB_promotion": true}. Anything else (not JSON, not an object, larger than
// kMaxBytes, nested deeper than kMaxDepth) is refused as a whole. A read of a missing key, or
// of a value of another type, gives the caller's default: ints must be whole JSON numbers in
// int range, bools JSON true or false, strings JSON strings.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hc {

class RemoteSettingsDocument {
  public:
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 10;
    static constexpr int kMaxDepth = 16;

    // Nothing, with the reason in `error`, when the text is not a usable document.
    static std::optional<RemoteSettingsDocument> Parse(std::string_view text, std::string* error = nullptr);

    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    std::size_t size() const { return values_.size(); }

  private:
    // Values of other kinds (fractions, arrays, objects, null) are kept as "other".
    struct Other {};
    using Value = std::variant<Other, long long, bool, std::string>;
    const Value* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace hc
