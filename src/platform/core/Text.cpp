/*
 * Turns floating-point values into text for Concat and for callers that want a fixed number of
 * decimals.
 */
#include "platform/core/Text.h"

#include <charconv>
#include <cstdio>

namespace hc {

std::string FormatFloat(double value) {
    char buffer[64];
    // Narrowed to float first: 0.1f taken as a double would print as 0.10000000149011612. No
    // terminator is written, so result.ptr marks the end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

namespace detail {
void AppendFloat(std::string& out, double value) { out.append(FormatFloat(value)); }
}  // namespace detail

}  // namespace hc
