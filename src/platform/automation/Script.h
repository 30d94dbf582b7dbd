#pragma once
// Scenario scripts: JSON Lines, each acting at a run time `t` (seconds) or a frame `f`.
//   {"t":1.0,"key":"X","down":true}   {"t":0.5,"tap":"F"}   {"t":1,"axis":"Horizontal","value":-1}
//   {"t":1,"touch":"Fire1","down":true}   {"t":3,"ui":"btnPause"}
//   {"t":0,"set":"GlobalConstant.ammoCount","value":5}   {"t":0,"prefs":{"coins":500}}
//   {"t":0,"ad":{"network":"video","ready":true,"result":"finished"}}
//   {"t":1,"probe":"Player"}   {"t":1,"place":"Player","pos":[x,y,z]}   {"t":9,"quit":true}
//   {"t":1,"spawn":"Docker","pos":[x,y,z],"name":"Fighter"}
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Types.h"

namespace hc {

enum class ScriptVerb { Key, Tap, Axis, Touch, Ui, Set, Prefs, Ad, Probe, Place, Spawn, Quit };

using PrefValue = std::variant<int, float, std::string, std::monostate>;  // monostate deletes the key

struct AdSteering {
    std::string network;  // admob, chartboost, applovin, video; empty when only the network below is steered
    std::optional<bool> ready;
    std::optional<bool> rewardedReady;
    std::optional<std::string> location;
    std::optional<std::string> result;  // finished, skipped, failed
    std::optional<std::string> event;
    std::optional<std::string> reachability;  // none, carrier, local
    std::optional<int> pingMs;                // later pings answer in this time, without any traffic
    int pingFrames = 1;                       // ... after this many frames
};

struct ScriptLine {
    int lineNumber = 0;
    std::optional<double> t;
    std::optional<std::int64_t> f;
    ScriptVerb verb = ScriptVerb::Quit;
    std::string name;  // key, axis, touch control, button, field, probe or place target, template
    std::string objectName;  // what a spawned object is called (empty: the template's own name)
    bool down = false;
    std::optional<float> value;  // axis value, touch axis value
    std::variant<std::monostate, bool, int, float> setValue;
    std::map<std::string, PrefValue> prefs;
    AdSteering ad;
    Vector3 pos{0, 0, 0};

    // Prefs, shared-state and ad lines at t 0 act before the first scene is built.
    bool ActsBeforeFirstScene() const;
};

struct ScriptParseResult {
    std::vector<ScriptLine> lines;
    std::string error;  // empty on success; names the line and what is wrong
    bool ok() const { return error.empty(); }
};

// Strict: an unknown verb or field, a missing or mistyped value is an error, never skipped.
ScriptParseResult ParseScript(std::string_view text);

}  // namespace hc
