/*
 * Turns the property-list text into a map from name to value in one pass. Parse is the entry: it
 * has the text split at the opening tags, sorts each piece into keys or values by the closing tag
 * it holds, and then joins the two lists by position. The helpers work on views of the caller's
 * text and keep no state. A text that cannot be used is reported through the error member, with
 * the map left empty.
 */
#include "screens/MoreGamesDocument.h"

#include <array>
#include <vector>

namespace hc {

namespace {

constexpr std::array<std::string_view, 3> kMoreGamesOpenTags = {"<key>", "<string>", "<integer>"};

// The text before the first tag is a piece too, so the result has at least one, possibly empty.
// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> MoreGamesPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t tagLength = 0;
        for (std::string_view tag : kMoreGamesOpenTags) {
            // Near the end of the text compare sees fewer characters than the tag has, so a
            // cut-off tag does not match and stays part of the piece.
            if (text.compare(at, tag.size(), tag) == 0) {
                tagLength = tag.size();
                break;
            }
        }
        if (tagLength == 0) {
            ++at;
            continue;
        }
        pieces.push_back(text.substr(start, at - start));
        at += tagLength;
        start = at;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool MoreGamesIsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string MoreGamesTrimmed(std::string_view s) {
    while (!s.empty() && MoreGamesIsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && MoreGamesIsSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string MoreGamesWithout(std::string_view s, std::string_view cut) {
    std::string out;
    std::size_t from = 0;
    // Each search resumes behind the last cut, so a tag formed by joining the two sides of a
    // removal is kept.
    for (std::size_t at = s.find(cut); at != std::string_view::npos; at = s.find(cut, from)) {
        out.append(s.substr(from, at - from));
        from = at + cut.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string MoreGamesValue(std::string_view piece, std::string_view closing) {
    if (piece.find("</dict>") == std::string_view::npos)
        return MoreGamesTrimmed(MoreGamesWithout(piece, closing));
    // The last entry is followed by the closing tags of the enclosing elements, so removing one
    // tag is not enough; everything from the first closing tag on goes. The dict tag found above
    // guarantees that this search succeeds.
    const std::size_t end = piece.find("</");
    return end > 0 ? MoreGamesTrimmed(piece.substr(0, end)) : std::string();
}

// Names quoted in messages are cut short: the document comes from the network.
std::string MoreGamesShort(const std::string& s) {
    return s.size() <= 40 ? s : s.substr(0, 40) + "...";
}

}  // namespace

MoreGamesDocument MoreGamesDocument::Parse(std::string_view text) {
    MoreGamesDocument document;
    if (text.size() > kMaxBytes) {
        document.error = "the more-games document is " + std::to_string(text.size()) + " bytes, more than " +
                         std::to_string(kMaxBytes);
        return document;
    }
    std::vector<std::string> keys, values;
    for (std::string_view piece : MoreGamesPieces(text)) {
        if (piece.find("</key>") != std::string_view::npos) {
            keys.push_back(MoreGamesTrimmed(MoreGamesWithout(piece, "</key>")));
        } else if (piece.find("</string>") != std::string_view::npos) {
            values.push_back(MoreGamesValue(piece, "</string>"));
        } else if (piece.find("</integer>") != std::string_view::npos) {
            values.push_back(MoreGamesValue(piece, "</integer>"));
        }
    }
    // Must come before the pairing loop, which indexes the values by key position: 3 keys with 2
    // values would read past the end.
    if (values.size() < keys.size()) {
        document.error = "the more-games document has " + std::to_string(keys.size()) + " keys but only " +
                         std::to_string(values.size()) + " values";
        return document;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // emplace keeps the first entry and returns false for a repeated key; the entries already
        // stored are then dropped so that no partial map is returned.
        if (!document.entries.emplace(keys[i], values[i]).second) {
            document.entries.clear();
            document.error = "the more-games document repeats the key \"" + MoreGamesShort(keys[i]) + "\"";
            return document;
        }
    }
    return document;
}

}  // namespace hc
