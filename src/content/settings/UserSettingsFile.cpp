/*
 * Turns the user settings into JSON text and back, and moves that text to and from disk. Loading
 * checks the file, reads it whole and hands it to ParseUserSettings, which starts from the
 * defaults and lets a SettingsReader overwrite just the values it accepts. Saving serializes first
 * and replaces the file in one step. Problems are returned as one line of text and the load still
 * yields usable settings. The section and value names in the parser and the serializer must stay
 * the same, or a saved value will not be found again.
 */
#include "content/settings/UserSettingsFile.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "content/settings/ControlActions.h"
#include "content/settings/ControlBindings.h"

namespace hc {

namespace {
using nlohmann::json;

// Collects the names of values that could not be taken, for the one-line message.
struct SettingsReader {
    std::string skipped;

    // The length is tested before adding, so the list can pass 200 characters by one name and then
    // stops growing. This keeps the message short for a file full of bad values.
    void Skip(const std::string& what) {
        if (skipped.size() > 200) return;
        skipped += skipped.empty() ? what : ", " + what;
    }
    // The pointer returned leads into root, so root must stay alive and unchanged while it is
    // used. A missing section is silent; one of the wrong kind is named.
    const json* Section(const json& root, const char* name) {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (it->is_object()) return &*it;
        Skip(name);
        return nullptr;
    }
    void Bool(const json* section, const char* name, bool& out) {
        if (!section) return;
        auto it = section->find(name);
        if (it == section->end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
        } else {
            Skip(name);
        }
    }
    void Number(const json* section, const char* name, float min, float max, float& out) {
        if (!section) return;
        auto it = section->find(name);
        if (it == section->end()) return;
        // Anything that is not a number becomes NAN, which fails isfinite, so wrong kinds and
        // out-of-range values share one refusal. The range is tested on the double before
        // narrowing, and a value outside it is refused, not clamped.
        const double v = it->is_number() ? it->get<double>() : NAN;
        if (std::isfinite(v) && v >= min && v <= max) {
            out = static_cast<float>(v);
        } else {
            Skip(name);
        }
    }
    // Works in three passes: collect the readable choices, accept those that take no other
    // action's code, then check the final set for clashes. Expects out to be empty on entry. The
    // same code serves keys and pads, with the differences passed in as functions.
    template <class Code, class Map, class FromName, class Default, class Allowed>
    void Bindings(const json* section, const char* name, Map& out, FromName fromName, Default defaultOf,
                  Allowed allowed, Code none) {
        if (!section) return;
        auto it = section->find(name);
        if (it == section->end()) return;
        if (!it->is_object()) return Skip(name);
        // Holds the choices by action name until all are known, because whether a code is free
        // depends on which other actions have moved away from it.
        std::map<std::string, Code, std::less<>> chosen;
        for (const auto& [action, value] : it->items()) {
            const ControlAction* a = FindControlAction(action);
            Code code{};
            if (!a || !value.is_string() || !fromName(value.template get<std::string>(), code)) {
                Skip(std::string(name) + "." + action.substr(0, 40));
                continue;
            }
            chosen[action] = code;
        }
        // A code another action keeps (by default or an earlier choice) is not taken from it.
        std::set<Code> owned;
        // Actions that the file does not move claim their defaults before any choice is looked at.
        // So two actions can swap codes when the file lists both, but one alone cannot take the
        // other's default.
        for (const ControlAction& a : ControlActions()) {
            if (!chosen.count(a.name)) owned.insert(defaultOf(a));
        }
        // Goes in the order of the action table, not of the file, so the earlier action in the
        // table wins a code that two choices share.
        for (const ControlAction& a : ControlActions()) {
            auto c = chosen.find(a.name);
            if (c == chosen.end()) continue;
            // The order of the tests matters: a code that is not allowed is never entered in
            // owned, so it does not block a later action.
            if (!allowed(a, c->second) || !owned.insert(c->second).second) {
                Skip(std::string(name) + "." + std::string(a.name));
                owned.insert(defaultOf(a));
            } else if (c->second != defaultOf(a)) {
                // A choice equal to the default is valid but not stored, which keeps the map to
                // moved actions only.
                out[c->first] = c->second;
            }
        }
        // A refused choice falls back to its default, which an earlier choice may hold: then the
        // file's bindings do not fit together at all.
        std::set<Code> effective;
        // Example: A, B and C have defaults 1, 2 and 3, and the file sets A to 2 and B to 3. C
        // keeps 3, A gets 2, B is refused and falls back to 2, which A now holds. All bindings of
        // this kind are then dropped. Actions with no code at all may repeat, so none is left out
        // of the check.
        for (const ControlAction& a : ControlActions()) {
            auto c = out.find(a.name);
            const Code code = c == out.end() ? defaultOf(a) : c->second;
            if (code != none && !effective.insert(code).second) {
                out.clear();
                return Skip(std::string(name) + " (they clash)");
            }
        }
    }
};

// Refuses None as well as unknown names, so the file cannot leave an action without its key.
bool KeyFromName(const std::string& name, KeyCode& key) {
    auto k = KeyCodeFromName(name);
    if (!k || *k == KeyCode::None) return false;
    key = *k;
    return true;
}

}  // namespace

// A relative XDG_CONFIG_HOME is passed over and HOME is tried next, so the settings never depend
// on the folder the program was started from.
std::string DefaultUserSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/harbor-city/settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/harbor-city/settings.json";
    return {};
}

UserSettings ParseUserSettings(std::string_view text, std::string& message) {
    message.clear();
    UserSettings settings;
    if (text.size() > kMaxUserSettingsBytes) {
        message = "the settings file is larger than " + std::to_string(kMaxUserSettingsBytes / 1024) +
                  " KB; using the defaults";
        return settings;
    }
    // The last argument turns exceptions off; bad text gives a discarded value, which the next
    // test must catch before root is used.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        message = root.is_discarded()
                      ? "the settings file is not valid JSON (cut short or damaged); using the defaults"
                      : "the settings file does not hold a JSON object; using the defaults";
        return settings;
    }
    SettingsReader read;
    if (const json* window = read.Section(root, "window")) {
        read.Bool(window, "fullscreen", settings.fullscreen);
        read.Bool(window, "vsync", settings.vsync);
        // The cap is read as a float to share Number, then checked again, since Number would let
        // 15 and 60.5 through. Those two are refused here, while 0 and 60 pass. When Number itself
        // refuses a value, cap is still 0, so the name is not listed twice.
        float cap = static_cast<float>(settings.frameRateCap);
        read.Number(window, "frame_rate_cap", 0, UserSettings::kMaxFrameRateCap, cap);
        const int whole = static_cast<int>(cap);
        if (whole == 0 || (whole >= UserSettings::kMinFrameRateCap && static_cast<float>(whole) == cap)) {
            settings.frameRateCap = whole;
        } else {
            read.Skip("frame_rate_cap");
        }
    }
    if (const json* controls = read.Section(root, "controls")) {
        read.Bindings<KeyCode>(
            controls, "keys", settings.keys, KeyFromName, [](const ControlAction& a) { return a.key; },
            [](const ControlAction& a, KeyCode k) {
                // An action with no default key cannot be given one, and a key reserved for other
                // uses is refused.
                return a.key != KeyCode::None && !IsReservedKey(k, a.name);
            },
            KeyCode::None);
        read.Bindings<GamepadButton>(
            controls, "pads", settings.pads, GamepadButtonFromName,
            [](const ControlAction& a) { return a.pad; },
            [](const ControlAction& a, GamepadButton b) {
                return b != GamepadButton::Guide && a.pad != GamepadButton::Count;
            },
            GamepadButton::Count);
        read.Bool(controls, "toggle_aim", settings.toggleAim);
        read.Bool(controls, "toggle_sprint", settings.toggleSprint);
    }
    if (const json* comfort = read.Section(root, "comfort")) {
        read.Bool(comfort, "invert_look_y", settings.invertLookY);
        read.Number(comfort, "look_sensitivity", UserSettings::kMinSensitivity, UserSettings::kMaxSensitivity,
                    settings.lookSensitivity);
        read.Number(comfort, "field_of_view", UserSettings::kMinFieldOfView, UserSettings::kMaxFieldOfView,
                    settings.fieldOfView);
        read.Number(comfort, "camera_shake", 0, 1, settings.cameraShake);
        read.Bool(comfort, "mute_when_unfocused", settings.muteWhenUnfocused);
    }
    if (!read.skipped.empty()) message = "settings kept at their defaults: " + read.skipped;
    return settings;
}

std::string SerializeUserSettings(const UserSettings& s) {
    // Both start as objects so that a player with no moved bindings gets {} in the file; a plain
    // json value would be written as null, which Bindings reports as a wrong kind.
    json keys = json::object(), pads = json::object();
    for (const auto& [action, key] : s.keys) keys[action] = std::string(KeyCodeName(key));
    for (const auto& [action, pad] : s.pads) pads[action] = std::string(GamepadButtonName(pad));
    const json root = {
        {"window", {{"fullscreen", s.fullscreen}, {"vsync", s.vsync}, {"frame_rate_cap", s.frameRateCap}}},
        {"controls",
         {{"keys", keys}, {"pads", pads}, {"toggle_aim", s.toggleAim}, {"toggle_sprint", s.toggleSprint}}},
        {"comfort",
         {{"invert_look_y", s.invertLookY},
          {"look_sensitivity", s.lookSensitivity},
          {"field_of_view", s.fieldOfView},
          {"camera_shake", s.cameraShake},
          {"mute_when_unfocused", s.muteWhenUnfocused}}},
    };
    return root.dump(2) + "\n";
}

UserSettings LoadUserSettings(const std::string& path, std::string& message) {
    message.clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because looking up a missing file can set ec too, and a first start must
    // not produce a message.
    if (path.empty() || status.type() == fs::file_type::not_found) return {};
    const auto tell = [&](const std::string& why) {
        message = path.substr(0, 200) + ": " + why;
        return UserSettings{};
    };
    // Turns away folders, pipes and devices before opening; opening a pipe could wait forever for
    // a writer.
    if (ec || !fs::is_regular_file(status)) return tell("not a regular file; using the defaults");
    const auto size = fs::file_size(path, ec);
    if (ec) return tell("cannot be read; using the defaults");
    // Checked before the buffer is made, so a huge file costs no memory. ParseUserSettings checks
    // again for callers that pass it text directly.
    if (size > kMaxUserSettingsBytes) {
        return tell("larger than " + std::to_string(kMaxUserSettingsBytes / 1024) +
                    " KB; using the defaults");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Fails if the file has become shorter since its size was taken. An empty file passes this
    // read and is then reported by the parser as not valid JSON.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return tell("cannot be read; using the defaults");
    UserSettings settings = ParseUserSettings(text, message);
    if (!message.empty()) message = path.substr(0, 200) + ": " + message;
    return settings;
}

bool SaveUserSettings(const std::string& path, const UserSettings& settings, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    const fs::path target(path);
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The process id keeps two running copies of the game from writing into the same temporary
    // file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const std::string text = SerializeUserSettings(settings);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    // Each step runs only if the one before worked. The data is flushed to the system and then
    // synced to disk before the rename, so the new name cannot end up on a file whose contents
    // were never stored.
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                   std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
    // Closes the file even after a failed write, and counts a failed close as a failed save.
    if (out && std::fclose(out) != 0) written = false;
    if (written) {
        fs::rename(temp, target, ec);
        written = !ec;
    }
    if (!written) {
        error = "cannot write " + path.substr(0, 200);
        // Clears away the temporary file. Its own result is ignored, as the error text is already
        // set.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace hc
