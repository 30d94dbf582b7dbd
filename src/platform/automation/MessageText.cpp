#include "platform/automation/MessageText.h"

#include <cstdio>
#include <cstring>

namespace hc {

namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// How many continuation bytes follow this lead byte (0 for a byte that leads nothing).
int ContinuationsAfter(unsigned char lead) {
    if (lead >= 0xC0 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF7) return 3;
    return 0;
}
}  // namespace

std::string OneLine(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t shown = 0;  // characters as printed, an escape counting all of its own
    int continuations = 0;  // still expected after the last lead byte
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsContinuation(c) && continuations > 0) {
            --continuations;
            out += static_cast<char>(c);
            continue;
        }
        continuations = ContinuationsAfter(c);
        // As printed: the byte itself or its escape (at most four characters).
        char piece[5] = {static_cast<char>(c), '\0'};
        if (c == '\n') {
            std::snprintf(piece, sizeof piece, "\\n");
        } else if (c == '\t') {
            std::snprintf(piece, sizeof piece, "\\t");
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && continuations == 0)) {
            std::snprintf(piece, sizeof piece, "\\x%02x", c);
        }
        const std::size_t pieceSize = std::strlen(piece);
        if (shown + pieceSize > maxChars) {
            out += "...";
            break;
        }
        shown += pieceSize;
        out.append(piece, pieceSize);
    }
    return out;
}

std::string Quoted(std::string_view text, std::size_t maxChars) {
    return '"' + OneLine(text, maxChars) + '"';
}

}  // namespace hc
