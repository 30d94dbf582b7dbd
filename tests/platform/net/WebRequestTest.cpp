#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "platform/net/support/TestImages.h"
#include "platform/render/Texture.h"

namespace hc::test {
namespace {

using namespace std::chrono_literals;

using WebRequestTest = NetFixture;

TEST_F(WebRequestTest, TextRequestDeliversTheBodyOnlyWhenCompletionsAreDelivered) {
    server.Add("/doc", {200, {}, "<key>CanshowCustomPopup</key>", 0ms});
    auto www = net.Get(server.Url("/doc?token=secret"));
    // Nothing reaches the handle off the main thread: it stays pending until a delivery.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(www->isDone());
    ASSERT_TRUE(WaitDone(www));
    EXPECT_EQ(www->error(), "");
    EXPECT_EQ(www->responseCode(), 200);
    EXPECT_EQ(www->text(), "<key>CanshowCustomPopup</key>");
}

TEST_F(WebRequestTest, ImageRequestFillsThePlaceholderTexture) {
    server.Add("/icon.png", {200, {}, AsText(kPng2x2), 0ms});
    auto texture = Texture::Create(1, 1);
    auto www = net.GetTexture(server.Url("/icon.png"));
    ASSERT_TRUE(WaitDone(www));
    ASSERT_EQ(www->error(), "");
    ASSERT_TRUE(www->LoadImageIntoTexture(*texture));
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 1), (Color{1, 0, 0, 1}));  // top left
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));  // bottom left
}

TEST_F(WebRequestTest, UnusableImagesLeaveThePlaceholderAsItWas) {
    DecodedImage bmp;
    ASSERT_TRUE(DecodeImage(kBmp1x1.data(), kBmp1x1.size(), ImageFormats::Any, bmp));  // a real picture
    struct Case {
        const char* path;
        Route route;
    };
    const Case cases[] = {
        {"/bmp", {200, {}, AsText(kBmp1x1), 0ms}},
        {"/too-wide", {200, {}, AsText(kPngTooWide), 0ms}},
        {"/garbage", {200, {}, "not a picture", 0ms}},
        {"/missing", {404, {}, AsText(kPng2x2), 0ms}},
    };
    for (const Case& c : cases) {
        server.Add(c.path, c.route);
        auto placeholder = Texture::Create(1, 1, Color{0, 0, 0, 1});
        const auto version = placeholder->version();
        auto www = net.GetTexture(server.Url(c.path));
        ASSERT_TRUE(WaitDone(www)) << c.path;
        EXPECT_NE(www->error(), "") << c.path;
        EXPECT_FALSE(www->LoadImageIntoTexture(*placeholder)) << c.path;
        EXPECT_EQ(placeholder->width(), 1) << c.path;
        EXPECT_EQ(placeholder->version(), version) << c.path;
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.Add("/text", {200, {}, "hello", 0ms});
    server.Add("/to-text", {302, {{"Location", "/text"}}, "", 0ms});
    server.Add("/to-file", {302, {{"Location", "file:///etc/passwd"}}, "", 0ms});
    server.Add("/to-ftp", {302, {{"Location", "ftp://127.0.0.1/x"}}, "", 0ms});

    auto followed = net.Get(server.Url("/to-text"));
    ASSERT_TRUE(WaitDone(followed));
    EXPECT_EQ(followed->error(), "");
    EXPECT_EQ(followed->text(), "hello");

    for (const char* path : {"/to-file", "/to-ftp"}) {
        auto refused = net.Get(server.Url(path));
        ASSERT_TRUE(WaitDone(refused)) << path;
        EXPECT_NE(refused->error(), "") << path;
        EXPECT_EQ(refused->text().find("root:"), std::string::npos) << path;
    }
}

TEST_F(WebRequestTest, BodyOverTheCapIsCutAndReportedAsAnError) {
    server.Add("/big", {200, {}, std::string(100000, 'x'), 0ms});
    RequestOptions options;
    options.maxBodyBytes = 1000;
    auto www = net.Get(server.Url("/big"), options);
    ASSERT_TRUE(WaitDone(www));
    EXPECT_EQ(www->error(), "response larger than 1000 bytes");
    EXPECT_EQ(www->bytes().size(), 1000u);
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
    server.Add("/slow", {200, {}, "late", 3000ms});
    RequestOptions options;
    options.totalTimeoutMs = 200;
    const auto start = std::chrono::steady_clock::now();
    auto www = net.Get(server.Url("/slow"), options);
    ASSERT_TRUE(WaitDone(www));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_NE(www->error().find("timed out"), std::string::npos) << www->error();
    EXPECT_EQ(www->text(), "");
}

TEST_F(WebRequestTest, HttpErrorStatusIsAnError) {
    auto www = net.Get(server.Url("/nothing-here"));
    ASSERT_TRUE(WaitDone(www));
    EXPECT_EQ(www->error(), "HTTP 404");
    EXPECT_EQ(www->responseCode(), 404);
}

TEST_F(WebRequestTest, EmptyOrNonWebAddressIsDoneAtOnceWithoutARequest) {
    for (const std::string url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/"}) {
        auto www = net.Get(url);
        EXPECT_TRUE(www->isDone()) << url;
        EXPECT_NE(www->error(), "") << url;
    }
    PumpFor(200ms);  // nothing may arrive late either
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTest, FailureLogLeavesOutTheQueryString) {
    auto www = net.Get(server.Url("/nothing-here?key=hunter2"));
    ASSERT_TRUE(WaitDone(www));
    ASSERT_FALSE(log.Entries().empty());
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.text.find("hunter2"), std::string::npos) << e.text;
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "web request to " + server.Url("/nothing-here") + " failed: HTTP 404"));
}

}  // namespace
}  // namespace hc::test
