// Feeds arbitrary rows to the preferences value reader. Input layout: byte 0 is the type tag
// (signed, so out-of-range tags are covered), byte 1 the storage class, the rest the payload.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/store/StoredValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int tag = static_cast<std::int8_t>(data[0]);
    const int storage = data[1];
    const std::uint8_t* payload = data + 2;
    const std::size_t length = size - 2;
    // SQLite passes a null pointer for empty payloads; so do we.
    const auto value = hc::StoredValue::Decode(tag, storage, length == 0 ? nullptr : payload, length);
    if (!value) return 0;

    // Whatever decodes must be something the store could have written.
    switch (value->Type()) {
        case hc::ValueType::Int: {
            std::int64_t raw;
            if (length != sizeof raw) __builtin_trap();
            std::memcpy(&raw, payload, sizeof raw);
            if (value->AsInt() != raw || !value->AsFloat() || value->AsString() != nullptr) __builtin_trap();
            break;
        }
        case hc::ValueType::Float: {
            const auto read = value->AsFloat();
            if (!read || value->AsInt() || value->AsString() != nullptr) __builtin_trap();
            if (storage == static_cast<int>(hc::StorageClass::Real)) {
                double raw;
                if (length != sizeof raw) __builtin_trap();
                std::memcpy(&raw, payload, sizeof raw);
                if (std::isnan(raw) != std::isnan(*read)) __builtin_trap();
                if (!std::isnan(raw) &&
                    static_cast<double>(*read) != static_cast<double>(static_cast<float>(raw))) {
                    __builtin_trap();
                }
            }
            break;
        }
        case hc::ValueType::String: {
            const std::string* text = value->AsString();
            if (text == nullptr || text->size() != length || value->AsInt() || value->AsFloat())
                __builtin_trap();
            if (length != 0 && std::memcmp(text->data(), payload, length) != 0) __builtin_trap();
            break;
        }
    }
    return 0;
}
