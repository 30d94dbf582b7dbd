/*
 * Checks that bytes which are not well-formed UTF-8 come out as readable \xNN text, first from the
 * escaping function alone and then through a whole trace. The trace test feeds bad bytes in as a
 * stored value, a stored key and a log message, and parses the output back as JSON, which would
 * fail on a raw bad byte.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/automation/TraceWriter.h"
#include "platform/automation/Utf8Text.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"

namespace hc {
namespace {

using nlohmann::json;

TEST(Utf8TextTest, EscapesExactlyTheBytesThatAreNotWellFormed) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa2",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa2"},  // 2, 3, 4 bytes
        {"caf\xe9", "caf\\xe9"},                        // Latin-1
        {"\x80x", "\\x80x"},                            // stray continuation byte
        {"\xe2\x82", "\\xe2\\x82"},                     // cut off at the end
        {"\xc0\x80", "\\xc0\\x80"},                     // overlong NUL
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},            // overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},            // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},   // past U+10FFFF
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string escaped = EscapeInvalidUtf8(c.text);
        EXPECT_EQ(escaped, c.written);
        // Text counts as valid exactly when escaping leaves it unchanged, so the two functions
        // cannot drift apart.
        EXPECT_EQ(IsValidUtf8(c.text), escaped == c.text);
        EXPECT_TRUE(IsValidUtf8(escaped));
        EXPECT_NO_THROW((void)json(escaped).dump());  // agrees with the JSON writer's own check
    }
}

TEST(TraceWriterTest, StoredTextThatIsNotUtf8IsWrittenEscaped) {
    Engine engine;
    MemoryStore saved;
    saved.SetString("name", "caf\xe9");
    saved.SetInt("key\xff", 1);
    // Filled before the wrapping, so these two entries belong to the initial record and not to a
    // frame's changes.
    ChangeTrackingStore store(saved);
    std::ostringstream out;
    TraceWriter trace(out, {}, store);
    trace.WriteInitial(engine);
    // Set after the initial record, so it must appear in the frame's line. The valid two-byte
    // character stays and only the stray 0x80 is escaped.
    store.SetString("motto", "ok \xc3\xa9 \x80");
    Log::Info("read \xfe from the save");
    engine.RunFrame(1.0f / 60);
    trace.EndFrame(engine);

    std::istringstream lines(out.str());
    std::string first, second, more;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, more));
    const json initial = json::parse(first), frame = json::parse(second);
    EXPECT_EQ(initial["prefs"]["name"], "caf\\xe9");
    EXPECT_EQ(initial["prefs"]["key\\xff"], 1);
    EXPECT_EQ(frame["prefs"]["motto"], "ok \xc3\xa9 \\x80");
    ASSERT_TRUE(frame.contains("log"));
    EXPECT_EQ(frame["log"].back(), "read \\xfe from the save");
}

}  // namespace
}  // namespace hc
