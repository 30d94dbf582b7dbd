#pragma once
// Reader of the more-games configuration: a property-list style text of
// <key>Name</key> followed by <string>Value</string> or <integer>Value</integer>.
//
// The text is cut at every "<key>", "<string>" and "<integer>". A piece holding "</key>" is a
// key (every "</key>" removed, trimmed). A piece holding "</string>" (or else "</integer>") is a
// value: the piece without that closing tag, trimmed; but a piece that also holds "</dict>" (the
// last entry) gives the text before its first "</", trimmed, or an empty value when the piece
// starts with "</". Other pieces are ignored. Keys and values pair up by position; extra values
// are ignored. A repeated key, or fewer values than keys, makes the document malformed.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace hc {

struct MoreGamesDocument {
    // A configuration is a few hundred bytes; a larger text is not one.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    std::map<std::string, std::string> entries;
    // Empty when the text was read; else one line saying why not (entries are then empty).
    std::string error;

    bool ok() const { return error.empty(); }
    static MoreGamesDocument Parse(std::string_view text);
};

}  // namespace hc
