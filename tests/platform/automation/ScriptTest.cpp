/*
 * Checks the input scripts, one JSON object per line, from text to action. ParseScript turns the
 * text into typed lines or into a single error that names the bad line; a ScriptPlayer then takes
 * the parsed lines and, called with the frame number and time, passes those that are due to a
 * ScriptActions. Here the receiver only records calls, so order and timing can be compared as
 * lists of text. Setup lines go through a separate call before the first scene, ahead of the frame
 * calls.
 */
#include "platform/automation/Script.h"

#include <gtest/gtest.h>

#include "platform/automation/ScriptPlayer.h"

namespace hc {
namespace {

TEST(ScriptTest, ParsesEveryVerb) {
    const char* text =
        "{\"t\":1.0,\"key\":\"X\",\"down\":true}\n"
        "{\"t\":0.5,\"tap\":\"F\"}\n"
        "\n"
        "{\"t\":1,\"axis\":\"Horizontal\",\"value\":-1}\n"
        "{\"t\":1,\"touch\":\"Fire1\",\"down\":true}\n"
        "{\"t\":3,\"ui\":\"btnPause\"}\n"
        "{\"t\":0,\"set\":\"GlobalConstant.ammoCount\",\"value\":5}\n"
        "{\"t\":0,\"prefs\":{\"coins\":500,\"name\":\"x\",\"gone\":null,\"f\":1.5}}\n"
        "{\"t\":0,\"ad\":{\"network\":\"video\",\"ready\":true,\"result\":\"finished\"}}\n"
        "{\"f\":7,\"probe\":\"Player\"}\n"
        "{\"t\":1,\"place\":\"Player\",\"pos\":[1,2,3]}\n"
        "{\"t\":9,\"quit\":true}";
    ScriptParseResult r = ParseScript(text);
    ASSERT_TRUE(r.ok()) << r.error;
    // Eleven lines for twelve rows of text, as the blank one yields none. They keep their file
    // order even though the times do not rise.
    ASSERT_EQ(r.lines.size(), 11u);
    EXPECT_EQ(r.lines[0].verb, ScriptVerb::Key);
    EXPECT_TRUE(r.lines[0].down);
    EXPECT_EQ(r.lines[2].lineNumber, 4);  // blank lines still count
    EXPECT_EQ(*r.lines[2].value, -1.0f);
    // The JSON number decides the type held in the variant: 5 and 500 become int, 1.5 becomes
    // float, and null becomes monostate. Asking std::get for the wrong one would throw.
    EXPECT_EQ(std::get<int>(r.lines[5].setValue), 5);
    EXPECT_TRUE(r.lines[5].ActsBeforeFirstScene());
    EXPECT_EQ(std::get<int>(r.lines[6].prefs.at("coins")), 500);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.lines[6].prefs.at("gone")));
    EXPECT_EQ(std::get<float>(r.lines[6].prefs.at("f")), 1.5f);
    EXPECT_EQ(r.lines[7].ad.result, "finished");
    EXPECT_TRUE(r.lines[7].ActsBeforeFirstScene());
    // This line is timed by frame number, in f, instead of by seconds.
    EXPECT_EQ(*r.lines[8].f, 7);
    EXPECT_EQ(r.lines[9].pos, (Vector3{1, 2, 3}));
    // The set and ad lines above are at t 0 and act before the first scene; a key press is left to
    // the frames.
    EXPECT_FALSE(r.lines[0].ActsBeforeFirstScene());
}

TEST(ScriptTest, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // The second text must appear in the error, so rewording a parser message means changing it
    // here as well. Several rows differ from a valid line in one field only, which pins the
    // message to that rule.
    const Case cases[] = {
        {"{\"t\":1,\"jump\":true}", "needs a verb"},
        {"{\"t\":1,\"key\":\"X\"}", "needs \"down\""},
        {"{\"t\":1,\"key\":\"X\",\"down\":1}", "true or false"},
        {"{\"t\":1,\"key\":\"X\",\"down\":true,\"extra\":2}", "unknown field \"extra\""},
        {"{\"key\":\"X\",\"down\":true}", "exactly one of"},
        {"{\"t\":1,\"f\":2,\"quit\":true}", "exactly one of"},
        {"{\"t\":-1,\"quit\":true}", "\"t\""},
        {"{\"f\":1.5,\"quit\":true}", "\"f\""},
        {"{\"t\":1,\"quit\":false}", "\"quit\""},
        {"{\"t\":1,\"tap\":\"X\",\"quit\":true}", "one verb"},
        {"{\"t\":1,\"axis\":\"Horizontal\",\"value\":\"left\"}", "number"},
        {"{\"t\":1,\"ad\":{\"network\":\"nope\"}}", "unknown ad network"},
        {"{\"t\":1,\"ad\":{\"network\":\"video\",\"colour\":1}}", "unknown ad field"},
        {"{\"t\":1,\"ad\":{\"network\":\"video\",\"result\":\"maybe\"}}", "unknown ad result"},
        {"{\"t\":1,\"ad\":{\"reachability\":\"wifi\"}}", "unknown reachability"},
        {"{\"t\":1,\"ad\":{\"ping_ms\":-2}}", "ping_ms"},
        {"{\"t\":1,\"ad\":{\"ping_ms\":5,\"ready\":true}}", "needs a \"network\""},
        {"{\"t\":1,\"place\":\"Player\",\"pos\":[1,2]}", "[x, y, z]"},
        {"{\"t\":1,\"prefs\":{\"coins\":[1]}}", "pref \"coins\""},
        {"{\"t\":1,\"prefs\":{\"coins\":99999999999}}", "32-bit"},
        {"{\"t\":1,\"set\":\"GlobalConstant.x\"}", "needs \"value\""},
        {"{\"t\":1,", "not valid JSON"},
        {"[1,2]", "JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A valid line comes first, so the error must count lines properly, and the empty result
        // shows that one bad line rejects the whole script, including what was already read.
        std::string text = std::string("{\"t\":0,\"quit\":true}\n") + c.line;
        ScriptParseResult r = ParseScript(text);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.lines.empty());
        EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(ScriptTest, ErrorsQuoteOnlyAShortPrefixOfLongInput) {
    // The long text sits in turn in a field name, an unclosed string and a pref name, as each
    // reaches the error message by its own route. A message that quoted its input in full would
    // run to five million characters.
    const std::string huge(5'000'000, 'a');
    const std::string lines[] = {
        "{\"t\":1,\"tap\":\"X\",\"" + huge + "\":1}",  // unknown field
        "{\"t\":1,\"tap\":\"" + huge,                 // a text that never ends
        "{\"t\":1,\"prefs\":{\"" + huge + "\":[]}}",    // a pref of the wrong kind
    };
    for (const std::string& line : lines) {
        ScriptParseResult r = ParseScript(line);
        ASSERT_FALSE(r.ok());
        // If this fails, the printed message is cut to 300 characters too, so the test log stays
        // readable.
        EXPECT_LT(r.error.size(), 300u) << r.error.substr(0, 300);
        EXPECT_NE(r.error.find("script line 1"), std::string::npos);
    }
}

// Writes each call as a short text in order of arrival. Axis and touch calls keep only the name,
// so a test that cares about their values needs more than this recorder.
struct RecordingActions : ScriptActions {
    std::vector<std::string> calls;
    void Key(const std::string& n, bool d) override { calls.push_back("key " + n + (d ? " down" : " up")); }
    void Axis(const std::string& n, float) override { calls.push_back("axis " + n); }
    void TouchButton(const std::string& n, bool) override { calls.push_back("touch " + n); }
    void TouchAxis(const std::string& n, float) override { calls.push_back("touchaxis " + n); }
    void PressUi(const std::string& n) override {
        // Throws before recording, so a failed press leaves no entry in calls.
        if (n == "missing") throw ScriptError("no button");
        calls.push_back("ui " + n);
    }
    void Set(const std::string& f, const ScriptLine&) override { calls.push_back("set " + f); }
    void Prefs(const ScriptLine&) override { calls.push_back("prefs"); }
    void Ad(const AdSteering& a) override { calls.push_back("ad " + a.network); }
    void Probe(const std::string& n) override { calls.push_back("probe " + n); }
    void Place(const std::string& n, const Vector3&) override { calls.push_back("place " + n); }
    void Quit() override { calls.push_back("quit"); }
};

TEST(ScriptPlayerTest, LinesActInTheFirstFrameThatReachesThem) {
    ScriptParseResult r = ParseScript(
        "{\"t\":0,\"prefs\":{\"Player\":2}}\n"
        "{\"t\":0,\"tap\":\"R\"}\n"
        "{\"t\":0.05,\"probe\":\"Player\"}\n"
        "{\"f\":2,\"quit\":true}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    RecordingActions actions;
    ScriptPlayer player(r.lines, actions);
    // Runs the prefs line alone: the tap is also at t 0 but has to wait for a frame.
    player.ApplyBeforeFirstScene();
    EXPECT_EQ(actions.calls, std::vector<std::string>{"prefs"});
    const double dt = 1.0 / 60;
    // Frame 1 must not repeat the prefs line, which the full list after frame 2 confirms. A tap is
    // spread over two calls, down in the frame that reaches it and up in the next, so the key is
    // held for a frame.
    player.ApplyDue(1, dt);
    EXPECT_EQ(actions.calls.back(), "key R down");
    player.ApplyDue(2, 2 * dt);
    // The release left over from the tap comes ahead of the lines that fall due in this frame.
    // Quit is only another recorded action here, so the player goes on to the probe in frame 3.
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"prefs", "key R down", "key R up", "quit"}));
    player.ApplyDue(3, 3 * dt);  // 0.05 s is reached at frame 3 exactly
    EXPECT_EQ(actions.calls.back(), "probe Player");
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, LinesDueInOneFrameActInTimeOrderThenFileOrder) {
    ScriptParseResult r = ParseScript(
        "{\"t\":0.5,\"key\":\"W\",\"down\":false}\n"
        "{\"t\":0.2,\"key\":\"W\",\"down\":true}\n"
        "{\"f\":1,\"probe\":\"A\"}\n"
        "{\"t\":0.2,\"probe\":\"B\"}\n"
        "{\"f\":0,\"probe\":\"C\"}\n"
        "{\"t\":0.9,\"quit\":true}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    RecordingActions actions;
    ScriptPlayer player(r.lines, actions);
    player.ApplyDue(30, 0.5);  // a long first frame: five lines fall due at once
    // Lines timed in seconds come first, by time, then those timed in frames, by number: C at
    // frame 0 goes before A at frame 1 although it is written later. B shares 0.2 s with the key
    // press and follows it as in the file. In plain file order W would be released before it was
    // pressed and stay down.
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"key W down", "probe B", "key W up", "probe C", "probe A"}));
    EXPECT_FALSE(player.Finished());
    player.ApplyDue(31, 0.9);
    EXPECT_EQ(actions.calls.back(), "quit");
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, ALineThatCannotActNamesItsLine) {
    ScriptParseResult r = ParseScript("{\"t\":0,\"quit\":true}\n{\"t\":0,\"ui\":\"missing\"}\n");
    ASSERT_TRUE(r.ok());
    RecordingActions actions;
    ScriptPlayer player(r.lines, actions);
    try {
        player.ApplyDue(1, 1.0 / 60);
        FAIL() << "expected a script error";
    } catch (const ScriptError& e) {
        // PressUi throws only the words no button, so the line number has to be added by the
        // player on the way out.
        EXPECT_NE(std::string(e.what()).find("script line 2"), std::string::npos);
    }
}

}  // namespace
}  // namespace hc
