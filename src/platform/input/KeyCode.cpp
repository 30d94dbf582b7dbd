/*
 * Translates between key codes and their text names, for feeding keys by name and for printing
 * them. Both directions use one table whose positions are the enum's values. Lookup by name first
 * strips case, spaces and underscores, then tries the table, the aliases and last a lone digit, so
 * a table name wins over an alias.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace hc {

namespace {

// Entry i must name the KeyCode with value i, so a new key goes at the same place here and in the
// enum. Too few entries would still compile and leave empty names at the end.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Space",
    "Return",
    "Escape",
    "Tab",
    "Backspace",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "BackQuote",
    "Mouse0",
    "Mouse1",
    "Mouse2",
};

struct Alias {
    // Must already be lower case without spaces or underscores, because only the caller's text is
    // normalised before the comparison.
    std::string_view name;
    KeyCode key;
};
// Compared without case, spaces or underscores.
constexpr Alias kAliases[] = {
    {"up", KeyCode::UpArrow},           {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},       {"right", KeyCode::RightArrow},
    {"enter", KeyCode::Return},         {"esc", KeyCode::Escape},
    {"shift", KeyCode::LeftShift},      {"ctrl", KeyCode::LeftControl},
    {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
    {"alt", KeyCode::LeftAlt},          {"control", KeyCode::LeftControl},
    {"pgup", KeyCode::PageUp},          {"pgdn", KeyCode::PageDown},
    {"del", KeyCode::Delete},
};

std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_') continue;
        // The cast to unsigned char is needed because std::tower is undefined for negative char
        // values.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const std::string wanted = Normalise(name);
    if (wanted.empty()) return std::nullopt;
    // Starts at 1 so that "None" is not accepted as a key: it gives nullopt like an unknown name.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (Normalise(kNames[i]) == wanted) return static_cast<KeyCode>(i);
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == wanted) return alias.key;
    }
    // "1" is the digit key; "leftshift" style forms are caught above, "left shift" too.
    if (wanted.size() == 1 && wanted[0] >= '0' && wanted[0] <= '9') {
        // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (wanted[0] - '0'));
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A value outside the table reads "None". The view points at a string literal, so it stays
    // valid.
    return i < kNames.size() ? kNames[i] : std::string_view{"None"};
}

}  // namespace hc
