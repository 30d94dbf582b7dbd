/*
 * Pins the exact text produced by joining and number formatting, and the way log lines reach
 * capture sinks. A sink collects lines from its construction to the end of its scope, so each log
 * check depends on which sinks are alive when the line is written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace hc {
namespace {

using testing::ElementsAre;

TEST(TextTest, ConcatJoinsPiecesWithoutSeparators) {
    const std::string key = "coins";
    EXPECT_EQ(Concat(true, "working"), "Trueworking");
    EXPECT_EQ(Concat(false, "Iswatch"), "FalseIswatch");
    EXPECT_EQ(Concat("Image", 3, "Url"), "Image3Url");
    EXPECT_EQ(Concat(key, " is not a ", "Int32", " array"), "coins is not a Int32 array");
    // An 8-bit unsigned value has to print as the number 200, although its type is a character
    // type in C++, while ' ' stays a character.
    EXPECT_EQ(Concat(-42, ' ', 7u, ' ', std::int64_t{-9000000000}, ' ', std::uint8_t{200}),
              "-42 7 -9000000000 200");
    EXPECT_EQ(Concat(std::string_view("view"), 'c'), "viewc");
    EXPECT_EQ(Concat(0.5f, "/", 12.25, "/", 5.0f), "0.5/12.25/5");
    EXPECT_EQ(Concat(), "");
}

TEST(TextTest, FixedDecimals) {
    EXPECT_EQ(FormatFixed(59.94, 1), "59.9");
    EXPECT_EQ(FormatFixed(60, 1), "60.0");
    // 0.1f widened to double is about 0.100000001, so the text has to come from float precision to
    // stay "0.1".
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
}

TEST(LogTest, CaptureSinkKeepsLevelsAndTextsInOrder) {
    CaptureSink sink;
    Log::Info("Reward Received");
    Log::Warning("No skidmarks object found. Skidmarks will not be drawn");
    Log::Error("Corrupt preference file for ", "coins");
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "Corrupt preference file for coins"));
    EXPECT_FALSE(sink.Contains(LogLevel::Info, "Corrupt preference file for coins"));
    // Take hands over the entries and leaves the sink empty, so the Contains checks have to come
    // before it.
    EXPECT_THAT(sink.Take(), ElementsAre(LogEntry{LogLevel::Info, "Reward Received"},
                                         LogEntry{LogLevel::Warning,
                                                  "No skidmarks object found. Skidmarks will not be drawn"},
                                         LogEntry{LogLevel::Error, "Corrupt preference file for coins"}));
    EXPECT_TRUE(sink.Entries().empty());
    {
        CaptureSink inner;
        Log::Info("i am not driving");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("Idel");  // a removed sink no longer receives lines
    // The outer sink holds both lines: an inner sink receives lines in addition to it, not instead
    // of it.
    EXPECT_THAT(sink.Entries(),
                ElementsAre(LogEntry{LogLevel::Info, "i am not driving"}, LogEntry{LogLevel::Info, "Idel"}));
}

}  // namespace
}  // namespace hc
