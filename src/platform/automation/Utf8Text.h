#pragma once
// Stored text may hold any bytes (the store keeps them as given), but JSON text is UTF-8. The
// trace writes each byte that is not part of a well-formed UTF-8 sequence (a stray continuation
// byte, a cut-off, overlong or surrogate sequence, anything past U+10FFFF) as the four characters
// \xNN, lower-case hex, and keeps every well-formed character as it is: "caf\xe9" for a Latin-1
// "café". The bytes can be read back from that, except that a text which itself holds a
// backslash, "x" and two hex digits reads the same as one holding that byte.
#include <string>
#include <string_view>

namespace hc {

bool IsValidUtf8(std::string_view text);
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace hc
