/*
 * Answers setting reads from the JSON text held in PlayerPrefs: the getters share one parsed
 * document, kept in unlocked function statics, and fall back to the caller's default when there is
 * none.
 */
#include "platform/net/RemoteSettings.h"

#include <optional>

#include "platform/net/RemoteSettingsDocument.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {

// The stored copy, parsed again only when the stored text changes.
const RemoteSettingsDocument* Cached() {
    static std::string parsedText;
    static std::optional<RemoteSettingsDocument> parsed;
    if (!PlayerPrefs::Current()) return nullptr;
    std::string text = PlayerPrefs::GetString(RemoteSettings::kCacheKey);
    // The text is remembered even when it fails to parse, so a bad copy is not parsed again on
    // each read.
    if (text != parsedText) {
        parsed = RemoteSettingsDocument::Parse(text);
        parsedText = std::move(text);
    }
    // Points into the static, which a later call may replace; use it at once and do not keep it.
    return parsed ? &*parsed : nullptr;
}

}  // namespace

int RemoteSettings::GetInt(std::string_view key, int defaultValue) {
    const RemoteSettingsDocument* d = Cached();
    return d ? d->GetInt(key, defaultValue) : defaultValue;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    const RemoteSettingsDocument* d = Cached();
    return d ? d->GetBool(key, defaultValue) : defaultValue;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const RemoteSettingsDocument* d = Cached();
    return d ? d->GetString(key, defaultValue) : std::string(defaultValue);
}

}  // namespace hc
