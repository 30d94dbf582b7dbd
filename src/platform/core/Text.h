#pragma once
// Joins pieces with no separator: integers in decimal, booleans as "True"/"False".
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace hc {

namespace detail {
inline void AppendPiece(std::string& out, std::string_view s) { out.append(s); }
inline void AppendPiece(std::string& out, const char* s) { out.append(s); }
inline void AppendPiece(std::string& out, const std::string& s) { out.append(s); }
inline void AppendPiece(std::string& out, char c) { out.push_back(c); }
inline void AppendPiece(std::string& out, bool b) { out.append(b ? "True" : "False"); }
// Text-like types that hold a string (an object's name or tag).
template <class T>
    requires requires(const T& t) {
        { t.str() } -> std::convertible_to<const std::string&>;
    }
void AppendPiece(std::string& out, const T& text) {
    out.append(text.str());
}
void AppendFloat(std::string& out, double value);
template <class T>
    requires std::is_arithmetic_v<T>
void AppendPiece(std::string& out, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        AppendFloat(out, static_cast<double>(value));
    } else {
        out.append(std::to_string(value));
    }
}
}  // namespace detail

template <class... Args>
std::string Concat(const Args&... args) {
    std::string out;
    (detail::AppendPiece(out, args), ...);
    return out;
}

// Shortest text that reads back as the same float ("5", "0.5", "12.25").
std::string FormatFloat(double value);
// Fixed number of decimals ("12.3").
std::string FormatFixed(double value, int decimals);

}  // namespace hc
