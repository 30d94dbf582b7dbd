#include <gtest/gtest.h>

#include "platform/automation/MessageText.h"

namespace hc {
namespace {

TEST(MessageTextTest, QuotesAShortPrefixOnOneLine) {
    EXPECT_EQ(Quoted("GamePlay"), "\"GamePlay\"");
    EXPECT_EQ(Quoted(std::string(kQuotedChars, 'a')), '"' + std::string(kQuotedChars, 'a') + '"');
    EXPECT_EQ(Quoted(std::string(5'000'000, 'a')), '"' + std::string(kQuotedChars, 'a') + "...\"");
    EXPECT_EQ(OneLine("two\nlines\tand a \x01 bell"), "two\\nlines\\tand a \\x01 bell");
    // Printed characters are counted: a UTF-8 character as one, never cut in two; an escape as
    // all it prints, so no input makes the line longer than asked.
    EXPECT_EQ(OneLine("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
    EXPECT_EQ(OneLine(std::string(1000, '\x1d')).size(), kQuotedChars + 3);
    EXPECT_EQ(OneLine(std::string(1000, '\x80')).size(), kQuotedChars + 3);  // bytes that lead nothing
    EXPECT_EQ(OneLine("a\x80"
                      "b"),
              "a\\x80b");
}

}  // namespace
}  // namespace hc
