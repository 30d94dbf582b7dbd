#pragma once
// Downloads the more-games configuration once per start and copies it into the store, so the
// more-games panels work from the stored values on later loads, offline too.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace hc {

class WebRequest;

class GetSplashLink : public Component {
  public:
    // Where the configuration lives; empty (the default) asks nothing of the network.
    static inline std::string mainServerUrl;
    static inline std::string sameAppCheck;

    std::shared_ptr<WebRequest> www;
    std::map<std::string, std::string> ratingDictionary;

    void Start() override;
    Task GetUrl(std::string url);
    // The configuration's entries; empty with the reason logged when the text is malformed.
    std::map<std::string, std::string> manipulateXMLString(std::string_view xmlFile);

    // Stored keys of promoted app n (1 to 7).
    static std::string ImageKey(int n);
    static std::string GameKey(int n);
    static constexpr int kPromotedApps = 7;
};

}  // namespace hc
