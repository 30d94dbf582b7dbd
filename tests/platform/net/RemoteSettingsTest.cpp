/*
 * Checks the path of remote settings from fetched text through the stored copy to the values the
 * game reads. The document tests cover parsing alone: strict about types, size and form. The
 * fixture tests then show that reads go to the text under kCacheKey in the store, and that a fetch
 * changes it only after a successful reply with a valid document. Whatever is missing or unusable
 * falls back to the default given by the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "platform/net/RemoteSettings.h"
#include "platform/net/RemoteSettingsDocument.h"

namespace hc::test {
namespace {

using namespace std::chrono_literals;

struct Defaults {
    int priority0;
    bool promotion;
    std::string name;
};

// What the game would read: "AdPriority0" (default 0), "CB_promotion" (default false), "Name".
Defaults Read() {
    // Gathers all three values anew on every call, so a test sees a change in the store as soon as
    // it reads again.
    return {RemoteSettings::GetInt("AdPriority0", 0), RemoteSettings::GetBool("CB_promotion", false),
            RemoteSettings::GetString("Name", "none")};
}

TEST(RemoteSettingsDocumentTest, ReadsOnlyValuesOfTheAskedType) {
    auto doc = RemoteSettingsDocument::Parse(
        R"({"i": 3, "neg": -7, "big": 3000000000, "frac": 2.5, "whole": 2.0, "t": true, "n": null,
            "s": "text", "num_text": "4", "arr": [1], "obj": {"i": 1}, "huge": 18446744073709551615})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetInt("i", 9), 3);
    EXPECT_EQ(doc->GetInt("neg", 9), -7);
    // Numbers are not converted: 3000000000 is above the int limit of 2147483647, and 2.0 is
    // refused although its value is whole. The default of 9 occurs nowhere in the document, so it
    // can only come from the fallback.
    for (const char* key :
         {"big", "frac", "whole", "t", "n", "s", "num_text", "arr", "obj", "huge", "missing"}) {
        EXPECT_EQ(doc->GetInt(key, 9), 9) << key;
    }
    EXPECT_TRUE(doc->GetBool("t", false));
    // The default is true here, so a wrong type read as false would be noticed.
    for (const char* key : {"i", "s", "n", "missing"}) EXPECT_TRUE(doc->GetBool(key, true)) << key;
    EXPECT_EQ(doc->GetString("s", "d"), "text");
    for (const char* key : {"i", "t", "arr", "missing"}) EXPECT_EQ(doc->GetString(key, "d"), "d") << key;
}

TEST(RemoteSettingsDocumentTest, RefusesWhatIsNotOneJsonObject) {
    // Forty nested arrays are well-formed JSON, so the refusal of this case comes from the limit
    // on depth.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // In the case with kMaxBytes letters the text is 9 bytes over the limit, because the braces,
    // key and quotes come on top.
    const std::string cases[] = {"",
                                 "{",
                                 "{\"AdPriority0\": 3,}",
                                 "[1, 2]",
                                 "3",
                                 "\"text\"",
                                 "{\"a\": " + deep + "}",
                                 "{\"a\": \"" + std::string(RemoteSettingsDocument::kMaxBytes, 'x') + "\"}",
                                 "{\"a\": 1} trailing"};
    for (const std::string& text : cases) {
        std::string why;
        EXPECT_FALSE(RemoteSettingsDocument::Parse(text, &why)) << text.substr(0, 40);
        EXPECT_NE(why, "") << text.substr(0, 40);
    }
}

using RemoteSettingsTest = NetFixture;

TEST_F(RemoteSettingsTest, ReadsComeFromTheStoredCopyOrTheDefaults) {
    const Defaults none = Read();
    EXPECT_EQ(none.priority0, 0);
    EXPECT_FALSE(none.promotion);
    EXPECT_EQ(none.name, "none");

    store.SetString(RemoteSettings::kCacheKey, R"({"AdPriority0": 3, "CB_promotion": true, "Name": "x"})");
    const Defaults cached = Read();
    EXPECT_EQ(cached.priority0, 3);
    EXPECT_TRUE(cached.promotion);
    EXPECT_EQ(cached.name, "x");

    // The number 3 is readable in the text, but a document that does not parse as a whole yields
    // none of its values.
    store.SetString(RemoteSettings::kCacheKey, "{\"AdPriority0\": 3");  // a damaged copy
    EXPECT_EQ(Read().priority0, 0);
}

TEST_F(RemoteSettingsTest, SuccessfulFetchReplacesTheCopyForTheNextRead) {
    server.Add("/settings", {200, {}, R"({"AdPriority0": 2, "CB_promotion": true})", 0ms});
    store.SetString(RemoteSettings::kCacheKey, R"({"AdPriority0": 1})");
    net.FetchRemoteSettings(server.Url("/settings"));
    // The fetch runs on a worker thread, and its result waits for DeliverCompletions. Until then
    // reads must not block or lose the old copy.
    EXPECT_EQ(Read().priority0, 1);  // the last fetched copy until the new one arrives
    ASSERT_TRUE(PumpUntil([&] { return !net.RemoteSettingsFetchPending(); }));
    EXPECT_EQ(Read().priority0, 2);
    EXPECT_TRUE(Read().promotion);
}

TEST_F(RemoteSettingsTest, MalformedDocumentOrNoServerGivesTheDefaultsAndKeepsTheCopy) {
    server.Add("/bad", {200, {}, "{\"AdPriority0\": 3,", 0ms});
    server.Add("/array", {200, {}, "[3]", 0ms});
    // The body is valid and would give 3; the error status alone must keep it out.
    server.Add("/gone", {500, {}, R"({"AdPriority0": 3})", 0ms});
    const std::string urls[] = {server.Url("/bad"), server.Url("/array"), server.Url("/gone"),
                                "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/settings"};
    for (const std::string& url : urls) {
        net.FetchRemoteSettings(url);
        ASSERT_TRUE(PumpUntil([&] { return !net.RemoteSettingsFetchPending(); })) << url;
        EXPECT_EQ(Read().priority0, 0) << url;
        // A bad reply must not be stored either, or it would replace a usable copy from an earlier
        // run.
        EXPECT_FALSE(store.HasKey(RemoteSettings::kCacheKey)) << url;
    }

    // The same failure with a copy in place: the value stays 1 and does not drop to the default of
    // 0.
    store.SetString(RemoteSettings::kCacheKey, R"({"AdPriority0": 1})");
    net.FetchRemoteSettings(server.Url("/bad"));
    ASSERT_TRUE(PumpUntil([&] { return !net.RemoteSettingsFetchPending(); }));
    EXPECT_EQ(Read().priority0, 1);
}

TEST_F(RemoteSettingsTest, NoUrlFetchesNothing) {
    net.FetchRemoteSettings("");
    EXPECT_FALSE(net.RemoteSettingsFetchPending());
    // Gives a request started by mistake time to reach the server before its list is checked.
    PumpFor(100ms);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace hc::test
