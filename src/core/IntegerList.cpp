/*
 * Turns int lists into Base64 text and back. The bytes are built by shifting, so the format does
 * not depend on the machine's byte order: {1, -1} becomes 01, 01 00 00 00, FF FF FF FF, nine bytes
 * before Base64.
 */
#include "core/IntegerList.h"

#include <cstdint>

#include "platform/core/Base64.h"
#include "platform/core/Log.h"

namespace hc::IntegerList {

namespace {
constexpr std::uint8_t kInt32Tag = 1;
}  // namespace

std::string Encode(const std::vector<int>& values) {
    std::vector<std::uint8_t> block(1 + 4 * values.size());
    block[0] = kInt32Tag;
    for (size_t i = 0; i < values.size(); ++i) {
        auto v = static_cast<std::uint32_t>(values[i]);
        for (size_t b = 0; b < 4; ++b) block[1 + 4 * i + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
    return Base64::Encode(block);
}

std::vector<int> Decode(std::string_view key, std::string_view text) {
    auto block = Base64::Decode(text);
    // An empty list still has its tag byte, so zero bytes count as corrupt. Nine bytes pass, since
    // 8 divides by 4; eight do not.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        Log::Error("Corrupt preference file for ", key);
        return {};
    }
    if ((*block)[0] != kInt32Tag) {
        Log::Error(key, " is not a ", "Int32", " array");
        return {};
    }
    std::vector<int> values((block->size() - 1) / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        std::uint32_t v = 0;
        for (size_t b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>((*block)[1 + 4 * i + b]) << (8 * b);
        values[i] = static_cast<int>(v);
    }
    return values;
}

}  // namespace hc::IntegerList
