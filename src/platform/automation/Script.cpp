/*
 * Turns script text into checked ScriptLine records and stops at the first bad line. ParseScript
 * cuts the text at newlines, reads each non-blank piece as JSON and hands it to ParseLine, which
 * finds the line's one verb in the Verbs table and fills the fields that verb uses through the
 * Require helpers. A broken rule is thrown as a ParseError and caught again in ParseScript, which
 * puts the line number in front. ScriptPlayer relies on these checks: it reads the optional fields
 * a verb needs without testing them again.
 */
#include "platform/automation/Script.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/automation/MessageText.h"
#include "platform/core/Text.h"

namespace hc {

namespace {

using nlohmann::json;

// The JSON reader's own message quotes what it last read, which can be a whole long line.
constexpr std::size_t kJsonErrorChars = 160;

// Carries only the reason, because the helpers that throw it don't know which line they work on.
// It does not leave this file: ParseScript catches it and returns a text instead.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One row per verb. A new verb needs a row here, a case in ParseLine, a case in
// ScriptPlayer::Apply and a mention in the message for a line without a verb.
struct VerbSpec {
    const char* key;
    ScriptVerb verb;
    std::set<std::string> allowed;  // besides the verb and t / f
};

// Built on the first call and not changed afterwards, so ParseLine can keep a pointer to a row.
const std::vector<VerbSpec>& Verbs() {
    static const std::vector<VerbSpec> verbs = {
        {"key", ScriptVerb::Key, {"down"}},      {"tap", ScriptVerb::Tap, {}},
        {"axis", ScriptVerb::Axis, {"value"}},   {"touch", ScriptVerb::Touch, {"down", "value"}},
        {"ui", ScriptVerb::Ui, {}},              {"set", ScriptVerb::Set, {"value"}},
        {"prefs", ScriptVerb::Prefs, {}},        {"ad", ScriptVerb::Ad, {}},
        {"probe", ScriptVerb::Probe, {}},        {"place", ScriptVerb::Place, {"pos"}},
        {"spawn", ScriptVerb::Spawn, {"pos", "name"}}, {"quit", ScriptVerb::Quit, {}},
    };
    return verbs;
}

// An empty text is refused like a wrong type, so an empty network or object name later on can only
// mean that the field was absent. `what` is the field name quoted in the message.
std::string RequireString(const json& v, const char* what) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        throw ParseError(Concat(Quoted(what), " must be a non-empty text"));
    }
    return v.get<std::string>();
}

bool RequireBool(const json& v, const char* what) {
    if (!v.is_boolean()) throw ParseError(Concat(Quoted(what), " must be true or false"));
    return v.get<bool>();
}

// Reads a double first so that the range is checked before narrowing: 1e39 is refused here, as a
// float cannot hold it. The test is negated so that NaN, for which both comparisons are false,
// would be refused too.
float RequireNumber(const json& v, const char* what) {
    if (!v.is_number()) throw ParseError(Concat(Quoted(what), " must be a number"));
    double d = v.get<double>();
    if (!(d > -3.4e38 && d < 3.4e38)) throw ParseError(Concat(Quoted(what), " is out of range"));
    return static_cast<float>(d);
}

// The "pos" of a line that needs one.
Vector3 RequirePos(const json& j, const char* verb) {
    // Presence is tested first because operator[] on a const JSON object must not be given a
    // missing key.
    if (!j.contains("pos")) throw ParseError(Concat(Quoted(verb), " needs \"pos\""));
    const json& p = j["pos"];
    if (!p.is_array() || p.size() != 3) throw ParseError("\"pos\" must be [x, y, z]");
    return {RequireNumber(p[0], "pos"), RequireNumber(p[1], "pos"), RequireNumber(p[2], "pos")};
}

// The JSON spelling picks the stored type: 500 becomes an int, 500.0 a float, "500" a text, and
// null the monostate that deletes the key. true and false are refused, as PrefValue has no
// alternative for them.
PrefValue ParsePrefValue(const json& v, const std::string& key) {
    if (v.is_null()) return std::monostate{};
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        // Compared in 64 bits, before the cast: 2147483647 passes, while 2147483648 is an error
        // and not a wrapped int.
        if (i < INT32_MIN || i > INT32_MAX) throw ParseError(Concat("pref ", Quoted(key), " is not a 32-bit integer"));
        return static_cast<int>(i);
    }
    if (v.is_number()) return RequireNumber(v, key.c_str());
    if (v.is_string()) return v.get<std::string>();
    throw ParseError(Concat("pref ", Quoted(key), " must be an integer, a number, a text or null"));
}

// Both bounds are inclusive. A number written with a fraction is refused even when it is whole:
// 3.0 is not an integer to the JSON reader.
int RequireAdInt(const json& v, const char* what, int minimum) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < minimum || v.get<std::int64_t>() > 1000000) {
        throw ParseError(Concat(Quoted(what), " must be a whole number from ", minimum, " to 1000000"));
    }
    return v.get<int>();
}

// The rules that span several fields wait until the loop is done, since the fields may come in any
// order. Fields that are not given stay unset, apart from pingFrames, which keeps its default of
// 1.
AdSteering ParseAd(const json& v) {
    if (!v.is_object()) throw ParseError("\"ad\" must be an object");
    static const std::set<std::string> networks = {"admob", "chartboost", "applovin", "video"};
    static const std::set<std::string> results = {"finished", "skipped", "failed"};
    static const std::set<std::string> reachabilities = {"none", "carrier", "local"};
    AdSteering ad;
    for (const auto& [field, value] : v.items()) {
        if (field == "network") {
            ad.network = RequireString(value, "network");
            if (!networks.contains(ad.network)) throw ParseError(Concat("unknown ad network ", Quoted(ad.network)));
        } else if (field == "ready") {
            ad.ready = RequireBool(value, "ready");
        } else if (field == "rewarded_ready") {
            ad.rewardedReady = RequireBool(value, "rewarded_ready");
        } else if (field == "location") {
            ad.location = RequireString(value, "location");
        } else if (field == "result") {
            ad.result = RequireString(value, "result");
            if (!results.contains(*ad.result)) throw ParseError(Concat("unknown ad result ", Quoted(*ad.result)));
        } else if (field == "event") {
            ad.event = RequireString(value, "event");
        } else if (field == "reachability") {
            ad.reachability = RequireString(value, "reachability");
            if (!reachabilities.contains(*ad.reachability)) {
                throw ParseError(Concat("unknown reachability ", Quoted(*ad.reachability)));
            }
        } else if (field == "ping_ms") {
            ad.pingMs = RequireAdInt(value, "ping_ms", -1);
        } else if (field == "ping_frames") {
            ad.pingFrames = RequireAdInt(value, "ping_frames", 1);
        } else {
            throw ParseError(Concat("unknown ad field ", Quoted(field)));
        }
    }
    // ping_frames does not count as steering on its own: {"ping_frames":3} fails here, and so does
    // an empty object.
    if (ad.network.empty() && !ad.reachability && !ad.pingMs) throw ParseError("\"ad\" needs a \"network\"");
    // Reachability and ping belong to no ad network and may stand alone, so
    // {"reachability":"none"} passes. {"reachability":"none","ready":true} is refused, as nothing
    // says which network is ready.
    if (ad.network.empty() && (ad.ready || ad.rewardedReady || ad.location || ad.result || ad.event)) {
        throw ParseError("\"ad\" needs a \"network\" for the stand-in it steers");
    }
    return ad;
}

// Checks the time first, then the verb, then stray fields, then the verb's own values. The first
// broken rule throws, so a line with several mistakes reports one of them.
ScriptLine ParseLine(const json& j) {
    if (!j.is_object()) throw ParseError("a line must be a JSON object");
    ScriptLine line;
    // Equal answers mean both or neither, so one test covers both mistakes. ScriptPlayer depends
    // on it: a line without `t` is queued by `f`, which is then read unchecked.
    if (j.contains("t") == j.contains("f")) throw ParseError("a line needs exactly one of \"t\" and \"f\"");
    if (j.contains("t")) {
        const json& t = j["t"];
        if (!t.is_number() || !(t.get<double>() >= 0) || t.get<double>() > 1e9) {
            throw ParseError("\"t\" must be a number of seconds, 0 or more");
        }
        line.t = t.get<double>();
    } else {
        const json& f = j["f"];
        if (!f.is_number_integer() || f.get<std::int64_t>() < 0) throw ParseError("\"f\" must be a frame number, 0 or more");
        line.f = f.get<std::int64_t>();
    }

    // The scan goes on after a match, so that a line with both "key" and "tap" is refused and not
    // played as whichever comes first in the table.
    const VerbSpec* chosen = nullptr;
    for (const auto& candidate : Verbs()) {
        if (!j.contains(candidate.key)) continue;
        if (chosen) throw ParseError(Concat("a line has one verb, found \"", chosen->key, "\" and \"", candidate.key, "\""));
        chosen = &candidate;
    }
    if (!chosen) throw ParseError("a line needs a verb (key, tap, axis, touch, ui, set, prefs, ad, probe, place, spawn, quit)");
    // Catches a misspelt field as well as one that belongs to another verb:
    // {"t":1,"tap":"F","down":true} fails on "down", because tap allows no extra field.
    for (const auto& [field, value] : j.items()) {
        if (field != "t" && field != "f" && field != chosen->key && !chosen->allowed.contains(field)) {
            throw ParseError(Concat("unknown field ", Quoted(field), " for \"", chosen->key, "\""));
        }
    }
    line.verb = chosen->verb;
    const json& arg = j[chosen->key];
    switch (chosen->verb) {
        case ScriptVerb::Key:
            line.name = RequireString(arg, "key");
            if (!j.contains("down")) throw ParseError("\"key\" needs \"down\"");
            line.down = RequireBool(j["down"], "down");
            break;
        case ScriptVerb::Tap:
        case ScriptVerb::Ui:
        case ScriptVerb::Probe: line.name = RequireString(arg, chosen->key); break;
        case ScriptVerb::Axis:
            line.name = RequireString(arg, "axis");
            if (!j.contains("value")) throw ParseError("\"axis\" needs \"value\"");
            line.value = RequireNumber(j["value"], "value");
            break;
        case ScriptVerb::Touch:
            line.name = RequireString(arg, "touch");
            // Exactly one of the two, as with "t" and "f". ScriptPlayer::Apply tells an axis from
            // a button by whether `value` is set.
            if (j.contains("down") == j.contains("value")) throw ParseError("\"touch\" needs one of \"down\" and \"value\"");
            if (j.contains("down")) line.down = RequireBool(j["down"], "down");
            if (j.contains("value")) line.value = RequireNumber(j["value"], "value");
            break;
        case ScriptVerb::Set: {
            line.name = RequireString(arg, "set");
            if (!j.contains("value")) throw ParseError("\"set\" needs \"value\"");
            const json& v = j["value"];
            // The type written in the script is kept in the variant: true is a bool, 5 an int and
            // 5.0 a float. A text or null ends up in RequireNumber, which refuses it.
            if (v.is_boolean()) {
                line.setValue = v.get<bool>();
            } else if (v.is_number_integer()) {
                auto i = v.get<std::int64_t>();
                if (i < INT32_MIN || i > INT32_MAX) throw ParseError("\"value\" is not a 32-bit integer");
                line.setValue = static_cast<int>(i);
            } else {
                line.setValue = RequireNumber(v, "value");
            }
            break;
        }
        case ScriptVerb::Prefs:
            if (!arg.is_object() || arg.empty()) throw ParseError("\"prefs\" must be an object of keys and values");
            for (const auto& [key, value] : arg.items()) line.prefs[key] = ParsePrefValue(value, key);
            break;
        case ScriptVerb::Ad: line.ad = ParseAd(arg); break;
        case ScriptVerb::Place:
            line.name = RequireString(arg, "place");
            line.pos = RequirePos(j, "place");
            break;
        case ScriptVerb::Spawn:
            line.name = RequireString(arg, "spawn");
            line.pos = RequirePos(j, "spawn");
            if (j.contains("name")) line.objectName = RequireString(j["name"], "name");
            break;
        case ScriptVerb::Quit:
            // Compares the JSON value itself, so 1 and "true" are refused along with false.
            if (arg != true) throw ParseError("\"quit\" must be true");
            break;
    }
    return line;
}

}  // namespace

// The comparison with 0 is exact: a set line at t 0.001 waits for ScriptPlayer::ApplyDue, and so
// does a probe or place line at 0.
bool ScriptLine::ActsBeforeFirstScene() const {
    bool atStart = (t && *t == 0) || (f && *f == 0);
    return atStart && (verb == ScriptVerb::Prefs || verb == ScriptVerb::Set || verb == ScriptVerb::Ad);
}

// On an error `lines` is emptied, so the caller gets the whole script or none of it. A text with
// nothing but blank lines succeeds with no lines.
ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int number = 0;
    size_t start = 0;
    // With `<=` the empty piece after a final newline still gets a round, at a position substr
    // accepts. For a text of size 2 ending in a newline, the second round has start 2, finds a
    // blank line and sets start to 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Blank lines are skipped only after counting, so the numbers in messages match the file.
        // The \r in the set makes an empty line of a CRLF file count as blank.
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        try {
            json j = json::parse(raw);
            ScriptLine line = ParseLine(j);
            line.lineNumber = number;
            result.lines.push_back(std::move(line));
        } catch (const json::exception& e) {
            result.error = Concat("script line ", number, ": not valid JSON (", OneLine(e.what(), kJsonErrorChars), ")");
            result.lines.clear();
            return result;
        } catch (const ParseError& e) {
            result.error = Concat("script line ", number, ": ", e.what());
            result.lines.clear();
            return result;
        }
        if (end == text.size()) break;
    }
    return result;
}

}  // namespace hc
