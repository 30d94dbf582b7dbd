#include <gtest/gtest.h>

#include "platform/automation/MessageText.h"

namespace hc {
namespace {

TEST(MessageTextTest, QuotesAShortPrefixOnOneLine) {
    EXPECT_EQ(Quoted("GamePlay"), "\"GamePlay\"");
    EXPECT_EQ(Quoted(std::string(kQuotedChars, 'a')), '"' + std::string(kQuotedChars, 'a') + '"');
    EXPECT_EQ(Quoted(std::string(5'000'000, 'a')), '"' + std::string(kQuotedChars, 'a') + "...\"");
    EXPECT_EQ(OneLine("two\nlines\tand a \x01 bell"), "two\\nlines\\tand a \\x01 bell");
    // Characters, not bytes, are counted, and none is cut in two.
    EXPECT_EQ(OneLine("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
}

}  // namespace
}  // namespace hc
