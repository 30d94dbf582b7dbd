/*
 * Downloads a configuration text in a coroutine, parses it into keys and values, and copies the
 * expected ones to PlayerPrefs. The address must be set before Start, which does nothing when it
 * is empty. A failed request leaves the store untouched.
 */
#include "screens/GetSplashLink.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/MoreGamesDocument.h"

namespace hc {

std::string GetSplashLink::ImageKey(int n) {
    return "Image" + std::to_string(n) + "Url";
}
std::string GetSplashLink::GameKey(int n) {
    return "Game" + std::to_string(n) + "Url";
}

void GetSplashLink::Start() {
    if (mainServerUrl.empty()) return;
    StartCoroutine(GetUrl(mainServerUrl));
}

std::map<std::string, std::string> GetSplashLink::manipulateXMLString(std::string_view xmlFile) {
    MoreGamesDocument document = MoreGamesDocument::Parse(xmlFile);
    // Malformed text yields no entries, so the first copy in GetUrl fails and the stored values
    // stay.
    if (!document.ok()) Log::Error(document.error);
    // The explicit move is needed because a member of a local object would otherwise be copied.
    return std::move(document.entries);
}

// The address is taken by value, since a reference could dangle once the coroutine is suspended.
Task GetSplashLink::GetUrl(std::string url) {
    RequestOptions options;
    options.maxBodyBytes = MoreGamesDocument::kMaxBytes;
    www = WebRequest::Get(url, options);
    // Named before the wait: a lambda made inside co_await is destroyed twice by g++ 12.
    auto done = [this] { return www->isDone(); };
    co_await WaitUntil(done);
    if (!www->error().empty()) {
        Log::Warning("More games: no configuration (", www->error(), "); keeping the stored one");
        co_return;
    }
    ratingDictionary = manipulateXMLString(www->text());
    // Keys stored before a missing one stay stored.
    auto copy = [this](const std::string& key) {
        auto it = ratingDictionary.find(key);
        if (it == ratingDictionary.end()) {
            Log::Error("More games: the configuration has no \"", key, "\"");
            return false;
        }
        PlayerPrefs::SetString(key, it->second);
        return true;
    };
    if (!copy("CanshowCustomPopup")) co_return;
    // The order is Game1Url, Image1Url, Game2Url and so on; if Image3Url is missing, Game3Url has
    // already been replaced.
    for (int i = 1; i <= kPromotedApps; ++i) {
        if (!copy(GameKey(i)) || !copy(ImageKey(i))) co_return;
    }
}

}  // namespace hc
