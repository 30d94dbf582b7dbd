#include <gtest/gtest.h>

#include "platform/net/WebAddress.h"

namespace hc::test {
namespace {

TEST(WebAddressTest, LogFormKeepsNoCredentialsQueryOrFragment) {
    struct Case {
        const char* url;
        const char* forLog;
    };
    const Case cases[] = {
        {"https://example.com/path/file.json?key=secret#frag", "https://example.com/path/file.json"},
        {"http://user:pass@example.com:8080/x?y", "http://example.com:8080/x"},
        {"https://example.com?token=1", "https://example.com"},
        {"https://example.com#a/b", "https://example.com"},
        {"http://[::1]:80/a", "http://[::1]:80/a"},
        {"no address at all", "(not a web address)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebAddress::ForLog(c.url), c.forLog) << c.url;
}

TEST(WebAddressTest, HostsAndLoopback) {
    EXPECT_EQ(WebAddress::Host("https://u@example.com:1/x"), "example.com");
    EXPECT_EQ(WebAddress::Host("http://[::1]:8080/"), "[::1]");
    EXPECT_TRUE(WebAddress::IsLoopback("http://127.0.0.1:9/"));
    EXPECT_TRUE(WebAddress::IsLoopback("http://LocalHost/"));
    EXPECT_TRUE(WebAddress::IsLoopback("http://[::1]/"));
    EXPECT_FALSE(WebAddress::IsLoopback("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(WebAddress::IsLoopback("http://example.com/127.0.0.1"));
}

}  // namespace
}  // namespace hc::test
