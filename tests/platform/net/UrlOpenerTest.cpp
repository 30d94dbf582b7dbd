#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"
#include "support/ScopedEnv.h"

namespace hc::test {
namespace {

TEST(UrlOpenerTest, RefusesEverythingButPlainWebAddresses) {
    const char* refused[] = {
        "",         "file:///etc/passwd",   "javascript:alert(1)",      "-a",
        "--help",   "-https://example.com", "ftp://example.com/",       "mailto:someone@example.com",
        "https://", "http://exa mple.com/", "http://example.com/\n--x", "example.com"};
    for (const char* url : refused) EXPECT_NE(UrlOpener::Refusal(url), "") << url;
    EXPECT_NE(UrlOpener::Refusal("https://example.com/" + std::string(UrlOpener::kMaxLength, 'a')), "");
    for (const char* url :
         {"https://example.com/store/apps/details?id=com.example.game", "HTTP://example.com"}) {
        EXPECT_EQ(UrlOpener::Refusal(url), "") << url;
    }

    CaptureSink log;
    ScopedEnv display("DISPLAY", ":0");
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "not opening a web address: only http and https addresses are opened"));
}

TEST(UrlOpenerTest, WithoutADesktopNothingStartsAndTheRefusalIsLogged) {
    CaptureSink log;
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(UrlOpener::Open("https://example.com/page?key=secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no desktop to open https://example.com/page on"));
    EXPECT_EQ(UrlOpener::RunningChildren(), 0);
}

class FakeOpener : public testing::Test {
  protected:
    FakeOpener() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "hc-opener-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        out_ = (dir_ / "args").string();
        // A stand-in browser helper that records how many arguments it got and what they were.
        const auto script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out_ << ".tmp\"\nmv \""
                              << out_ << ".tmp\" \"" << out_ << "\"\n";
        chmod(script.c_str(), 0755);
    }
    ~FakeOpener() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string WaitForArgs() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(out_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::stringstream text;
        text << std::ifstream(out_).rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string out_;
};

TEST_F(FakeOpener, AddressReachesTheHelperAsOneUntouchedArgumentAndTheChildIsReaped) {
    const std::string searchPath = dir_.string() + ":" + std::getenv("PATH");
    ScopedEnv path("PATH", searchPath.c_str());
    ScopedEnv display("DISPLAY", ":0");
    const std::string url = "https://example.com/a?b=1&c=$(id);d='e'|x`y`";
    ASSERT_TRUE(UrlOpener::Open(url));
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (UrlOpener::RunningChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
        UrlOpener::ReapChildren();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(UrlOpener::RunningChildren(), 0);
}

TEST(UrlOpenerTest, MissingHelperIsLoggedNotFatal) {
    CaptureSink log;
    ScopedEnv path("PATH", "/nonexistent");
    ScopedEnv display("DISPLAY", ":0");
    EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text.rfind("could not start xdg-open for https://example.com/", 0), 0u);
}

}  // namespace
}  // namespace hc::test
