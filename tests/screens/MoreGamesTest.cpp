// The more-games configuration: its reader, its download into the store, and the menu and
// game-end panels that show what it stored.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkService.h"
#include "platform/net/support/TestHttpServer.h"
#include "platform/net/support/TestImages.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "screens/GetSplashLink.h"
#include "screens/MoreGamesDocument.h"
#include "screens/MoreGamesForEnd.h"
#include "screens/MoreGamesForMenu.h"

namespace hc::testing {

namespace {

// Joins the key and the value as given, without escaping, so neither may contain text that looks
// like a tag.
std::string Entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key>\n<string>" + value + "</string>\n";
}

// A whole configuration: the switch and all seven apps.
std::string FullDocument(const std::string& show) {
    std::string text = "<plist><dict>\n" + Entry("CanshowCustomPopup", show);
    // The keys come from GetSplashLink itself, so the document and the code that copies it agree
    // on the names. For i = 7 they are Game7Url and Image7Url.
    for (int i = 1; i <= 7; ++i) {
        text += Entry(GetSplashLink::GameKey(i), "https://example.org/game" + std::to_string(i));
        text += Entry(GetSplashLink::ImageKey(i), "https://example.org/icon" + std::to_string(i) + ".png");
    }
    return text + "</dict></plist>\n";
}

}  // namespace

TEST(MoreGamesDocumentTest, ReadsKeysWithStringAndIntegerValues) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> entries;
    };
    // Outer spaces are trimmed from keys and values, an integer stays the text "7", and a value
    // beyond the last key is dropped. Text without tags is valid but empty, so ok() alone does not
    // promise that a given key is there.
    const Case cases[] = {
        {"<dict><key> A </key><string> one </string><key>B</key><integer>7</integer></dict>",
         {{"A", "one"}, {"B", "7"}}},
        // The last entry shares its piece with the end of the dictionary.
        {"<key>A</key><string>x</string><key>B</key><string> last </string></dict></plist>",
         {{"A", "x"}, {"B", "last"}}},
        {"<key>A</key><string></string></dict>", {{"A", ""}}},
        {"<key>A</key><string>x</string><string>extra</string>", {{"A", "x"}}},
        {"", {}},
        {"no tags at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MoreGamesDocument document = MoreGamesDocument::Parse(c.text);
        EXPECT_TRUE(document.ok()) << document.error;
        EXPECT_EQ(document.entries, c.entries);
    }
}

TEST(MoreGamesDocumentTest, MalformedOrHugeTextIsRefusedWithAReason) {
    struct Case {
        std::string text;
        std::string says;
    };
    // Surplus values pass in the test above, but missing ones do not. In the third case the only
    // value has no closing tag and is not counted, hence 0 values. The last case is one byte over
    // the limit.
    const Case cases[] = {
        {"<key>A</key><string>1</string><key>A</key><string>2</string>", "repeats the key \"A\""},
        {"<key>A</key><string>1</string><key>B</key>", "2 keys but only 1 values"},
        {"<key>A</key><key>B</key><string>1", "2 keys but only 0 values"},
        {std::string(MoreGamesDocument::kMaxBytes + 1, '<'), "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        MoreGamesDocument document = MoreGamesDocument::Parse(c.text);
        EXPECT_FALSE(document.ok());
        // A refusal keeps nothing, not even what was read before the fault: in the first case A =
        // 1 is given up along with the repeated A.
        EXPECT_TRUE(document.entries.empty());
        EXPECT_NE(document.error.find(c.says), std::string::npos) << document.error;
    }
}

// The two counters are static and go on from one screen to the next. They start at 0 here, so that
// the first icon is 1 and the first game-end screen shows its slots' own numbers.
class MoreGamesTest : public ::testing::Test {
  protected:
    MoreGamesTest() {
        PlayerPrefs::Use(&store);
        MoreGamesForMenu::currentIcon = 0;
        MoreGamesForEnd::number = 0;
    }
    ~MoreGamesTest() override {
        PlayerPrefs::Use(nullptr);
        // The address is static too. Left in place, it would point a later test at a local server
        // that no longer runs.
        GetSplashLink::mainServerUrl.clear();
    }
    void Frame() { engine.RunFrame(1.0f / 60); }
    // Looks for a fragment in everything captured so far, so entries from earlier steps of the
    // same test count as well.
    bool Logged(const std::string& part) const {
        for (const LogEntry& entry : log.Entries()) {
            if (entry.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    MemoryStore store;
    CaptureSink log;
    Engine engine;
};

TEST_F(MoreGamesTest, TheMenuIconHidesUnlessAllowedAndCyclesThroughTheFirstSixApps) {
    // No build bracket is open here, so the panel runs its creation steps inside AddComponent. The
    // preference therefore has to be written first.
    PlayerPrefs::SetString("CanshowCustomPopup", "yes");
    GameObject& hidden = engine.CreateGameObject("Icon");
    hidden.AddComponent<UIImage>();
    hidden.AddComponent<MoreGamesForMenu>();
    EXPECT_FALSE(hidden.ActiveSelf()) << "only exactly YES shows it";

    PlayerPrefs::SetString("CanshowCustomPopup", "YES");
    GameObject& shown = engine.CreateGameObject("Icon");
    shown.AddComponent<UIImage>();
    auto& panel = shown.AddComponent<MoreGamesForMenu>();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 1) << "changed once when enabled";
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        panel.ChangeIcon();
        seen.push_back(MoreGamesForMenu::currentIcon);
    }
    // From 1, five changes lead to 6, the sixth wraps to 1 and the seventh gives 2. App 7 is in
    // the configuration but has no turn here.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1, 2}));

    // Every 15 s of play by itself.
    for (int i = 0; i < 15 * 60 - 2; ++i) Frame();
    // 898 frames are 14.97 s, just short of the change; four more make 902 frames, or 15.03 s. The
    // two frames to spare on either side absorb the rounding that comes from adding up 1/60.
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 2);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 3);
    panel.Cross();
    EXPECT_FALSE(shown.ActiveSelf());
}

TEST_F(MoreGamesTest, GameEndSlotsAlternateBetweenTheirAppAndTheOneThreeFurther) {
    PlayerPrefs::SetString("CanshowCustomPopup", "YES");
    // Builds one game-end screen with slots numbered from 1 and returns the app numbers they
    // settle on. Slots of earlier calls stay in the engine, but only the new ones are read.
    auto screen = [&](int slots) {
        std::vector<MoreGamesForEnd*> made;
        engine.BeginBuild();
        for (int i = 1; i <= slots; ++i) {
            GameObject& slot = engine.CreateGameObject("Slot");
            slot.AddComponent<UIImage>();
            auto& end = slot.AddComponent<MoreGamesForEnd>();
            end.itemNumber = i;
            made.push_back(&end);
        }
        // Each itemNumber must be set by now, since the slots work out their alternate number from
        // it in their creation steps.
        engine.EndBuild();
        Frame();
        std::vector<int> shown;
        for (const MoreGamesForEnd* end : made) shown.push_back(end->itemNumber);
        return shown;
    };
    // Each slot adds one to the static number, and the parity of the total picks the set: 3 is odd
    // and gives the slots' own numbers, 6 is even and gives three more, 10 is even again, 13 is
    // odd. The choice has to wait until the whole screen has counted; made slot by slot, it would
    // differ within one screen.
    EXPECT_EQ(screen(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(screen(3), (std::vector<int>{4, 5, 6}));
    // A third screen of three would show 1-3 again; a fourth slot on it flips the parity.
    EXPECT_EQ(screen(4), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(screen(3), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoreGamesTest, HiddenGameEndSlotsStillCount) {
    PlayerPrefs::SetString("CanshowCustomPopup", "NO");
    engine.BeginBuild();
    GameObject& slot = engine.CreateGameObject("Slot");
    slot.AddComponent<MoreGamesForEnd>().itemNumber = 2;
    engine.EndBuild();
    EXPECT_FALSE(slot.ActiveSelf());
    EXPECT_EQ(MoreGamesForEnd::number, 1);
    // 2 + 3 = 5 is worked out before any frame runs, and even though the slot is hidden.
    EXPECT_EQ(slot.GetComponent<MoreGamesForEnd>()->alternateItemNumber, 5);
}

// The download is real I/O with a local server: frames are stepped until it is over, with a
// wall-clock bound.
class SplashLinkTest : public MoreGamesTest {
  protected:
    // The service has to be in the engine before a component asks for an address.
    SplashLinkTest() { engine.AddService<NetworkService>(); }

    // Returns when the download is over or five seconds have passed, without saying which. Callers
    // find out from the store, the log or the server's request list.
    void Download(const std::string& path) {
        // An empty path gives an empty address, not the root of the server.
        GetSplashLink::mainServerUrl = path.empty() ? "" : server.Url(path);
        auto& link = engine.CreateGameObject("Splash").AddComponent<GetSplashLink>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // This frame gives the component the chance to start its request. If www is empty
        // afterwards, the loop is skipped.
        Frame();
        while (link.www && !link.www->isDone() && std::chrono::steady_clock::now() < deadline) {
            // The sleep lets real time pass for the server and the network; engine time moves only
            // through Frame().
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        // The request may finish after the component had its turn in the last frame. One more
        // frame lets it read the answer and store it.
        Frame();
    }

    hc::test::TestHttpServer server;
};

TEST_F(SplashLinkTest, ADownloadedConfigurationReplacesTheStoredOne) {
    // The store starts with the opposite answer, so the NO below must come from the server.
    // Checking app 7 shows that the copy ran to the last app.
    PlayerPrefs::SetString("CanshowCustomPopup", "YES");
    server.Add("/more.plist", {200, {}, FullDocument("NO"), {}});
    Download("/more.plist");
    EXPECT_EQ(PlayerPrefs::GetString("CanshowCustomPopup"), "NO");
    EXPECT_EQ(PlayerPrefs::GetString("Game7Url"), "https://example.org/game7");
    EXPECT_EQ(PlayerPrefs::GetString("Image7Url"), "https://example.org/icon7.png");

    // The panels of the next load stay hidden.
    GameObject& icon = engine.CreateGameObject("Icon");
    icon.AddComponent<MoreGamesForMenu>();
    GameObject& slot = engine.CreateGameObject("Slot");
    slot.AddComponent<MoreGamesForEnd>();
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_FALSE(slot.ActiveSelf());
}

TEST_F(SplashLinkTest, ACopyStopsAtTheFirstMissingKeyAndFailuresStoreNothing) {
    // The copy goes through the apps in order, game address before image address. It stores app 1,
    // misses Game2Url and stops, so Image2Url is not stored although the text has it. What was
    // copied before the stop stays.
    std::string partial = Entry("CanshowCustomPopup", "YES") + Entry("Game1Url", "https://example.org/g1") +
                          Entry("Image1Url", "https://example.org/i1.png") +
                          Entry("Image2Url", "https://example.org/i2.png");
    server.Add("/partial", {200, {}, partial, {}});
    Download("/partial");
    EXPECT_EQ(PlayerPrefs::GetString("Image1Url"), "https://example.org/i1.png");
    EXPECT_FALSE(PlayerPrefs::HasKey("Image2Url")) << "Game2Url comes first and is missing";
    EXPECT_TRUE(Logged("has no \"Game2Url\""));

    // The first store already holds the switch from the partial copy, so only an empty one can
    // show that a failure writes nothing.
    MemoryStore fresh;
    PlayerPrefs::Use(&fresh);
    // The body is a complete, valid document, so the 404 status alone must be enough to turn it
    // down.
    server.Add("/gone", {404, {}, FullDocument("YES"), {}});
    server.Add("/huge", {200, {}, std::string(MoreGamesDocument::kMaxBytes + 10, 'x'), {}});
    server.Add("/bad", {200, {}, Entry("A", "1") + Entry("A", "2"), {}});
    for (const char* path : {"/gone", "/huge", "/bad"}) {
        SCOPED_TRACE(path);
        Download(path);
        EXPECT_FALSE(PlayerPrefs::HasKey("CanshowCustomPopup"));
    }
    EXPECT_TRUE(Logged("repeats the key"));
    // The fresh store ends with this test body, before the fixture's destructor runs, so the
    // preferences go back to the one that lives longer.
    PlayerPrefs::Use(&store);
}

TEST_F(SplashLinkTest, TheMenuIconShowsTheDownloadedPictureAndKeepsItsPlaceholderOnAFailure) {
    server.Add("/icon1.png", {200, {}, hc::test::AsText(hc::test::kPng2x2), {}});
    server.Add("/icon2.png", {200, {}, "not a picture", {}});
    PlayerPrefs::SetString("CanshowCustomPopup", "YES");
    PlayerPrefs::SetString("Image1Url", server.Url("/icon1.png"));
    PlayerPrefs::SetString("Image2Url", server.Url("/icon2.png"));
    GameObject& icon = engine.CreateGameObject("Icon");
    auto& image = icon.AddComponent<UIImage>();
    auto& panel = icon.AddComponent<MoreGamesForMenu>();  // asks for icon 1 at once
    // Until the server saw `asked` requests, then long enough for the answer to be decoded.
    auto settle = [&](size_t asked) {
        // Waits about two seconds at the least before giving up. No frame is stepped here, so the
        // request has to leave without one.
        for (int i = 0; i < 2000 && server.Requests().size() < asked; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A picture that fails to decode changes nothing the test could wait for, so the number of
        // frames is fixed. Two calls make 200 frames, or 3.3 s of play, well short of the 15 s
        // after which the panel would change the icon by itself.
        for (int i = 0; i < 100; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    settle(1);
    EXPECT_EQ(image.overrideSprite.width, 2);
    EXPECT_EQ(image.overrideSprite.height, 2);
    const UITexture first = image.overrideSprite;

    panel.ChangeIcon();  // icon 2 does not decode
    settle(2);
    // Had icon 2 not been requested yet, the old picture would still be showing and the last check
    // would pass for the wrong reason.
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 2);
    // The counter has moved on to 2 while the picture is still that of icon 1: a failed decode
    // does not turn the counter back.
    EXPECT_EQ(image.overrideSprite, first);
}

TEST_F(SplashLinkTest, NoAddressMeansNoRequest) {
    Download("");
    // The server is up and would have recorded a request, so an empty list means that none reached
    // it.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("CanshowCustomPopup"));
}

}  // namespace hc::testing
