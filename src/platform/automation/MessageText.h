#pragma once
// Outside input (a flag's value, a script line, a settings key) quoted in a one-line message: at
// most a short prefix, so a multi-megabyte input never floods the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace hc {

// How much of an input a message quotes.
inline constexpr std::size_t kQuotedChars = 80;

// `text` on one line (newlines, other control bytes and stray bytes that lead no UTF-8 character
// escaped as \n, \t, \xNN), cut with "..." where more than `maxChars` characters would be
// printed; an escape counts as the characters it prints, and a UTF-8 character is never cut in two.
std::string OneLine(std::string_view text, std::size_t maxChars = kQuotedChars);
// The same in double quotes: "abc" or "abcdef...".
std::string Quoted(std::string_view text, std::size_t maxChars = kQuotedChars);

}  // namespace hc
