#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hc::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Strict: rejects characters outside the alphabet, bad padding and lengths not a multiple of 4.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace hc::Base64
