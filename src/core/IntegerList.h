#pragma once
// The stored integer-list format: Base64 of a tag byte 1 followed by little-endian int32s.
#include <string>
#include <string_view>
#include <vector>

namespace hc::IntegerList {

std::string Encode(const std::vector<int>& values);
// A corrupt list (bad Base64, wrong length, wrong tag) reads as empty; `key` names it in the error log.
std::vector<int> Decode(std::string_view key, std::string_view text);

}  // namespace hc::IntegerList
