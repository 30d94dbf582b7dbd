#include "platform/store/StoredValue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace hc {

namespace {

// Numeric payloads are exactly one 8-byte scalar; anything else is a damaged row.
template <class T>
std::optional<T> ReadScalar(const void* bytes, std::size_t size) {
    static_assert(sizeof(T) == 8);
    if (bytes == nullptr || size != sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// Doubles outside float range would be undefined to convert, and the store never writes them.
std::optional<float> NarrowToFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

}  // namespace

std::optional<StoredValue> StoredValue::Decode(int typeTag, int storageClass, const void* bytes,
                                               std::size_t size) {
    const auto storage = static_cast<StorageClass>(storageClass);
    switch (static_cast<ValueType>(typeTag)) {
        case ValueType::Int: {
            if (storage != StorageClass::Integer) return std::nullopt;
            const auto value = ReadScalar<std::int64_t>(bytes, size);
            if (!value || *value < std::numeric_limits<int>::min() ||
                *value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return OfInt(static_cast<int>(*value));
        }
        case ValueType::Float: {
            if (storage == StorageClass::Real) {
                const auto value = ReadScalar<double>(bytes, size);
                if (!value) return std::nullopt;
                const auto narrowed = NarrowToFloat(*value);
                if (!narrowed) return std::nullopt;
                return OfFloat(*narrowed);
            }
            // SQLite turns a bound NaN into NULL, so a float row holding NULL is a NaN.
            if (storage == StorageClass::Null) return OfFloat(std::numeric_limits<float>::quiet_NaN());
            // A whole number typed in by hand reads as an integer; accept it as a float.
            if (storage == StorageClass::Integer) {
                const auto value = ReadScalar<std::int64_t>(bytes, size);
                if (!value) return std::nullopt;
                return OfFloat(static_cast<float>(*value));
            }
            return std::nullopt;
        }
        case ValueType::String: {
            if (storage != StorageClass::Text && storage != StorageClass::Blob) return std::nullopt;
            if (size == 0) return OfString({});
            if (bytes == nullptr) return std::nullopt;
            return OfString(std::string(static_cast<const char*>(bytes), size));
        }
    }
    return std::nullopt;
}

std::optional<int> StoredValue::AsInt() const {
    if (const int* value = std::get_if<int>(&value_)) return *value;
    return std::nullopt;
}

std::optional<float> StoredValue::AsFloat() const {
    if (const float* value = std::get_if<float>(&value_)) return *value;
    if (const int* value = std::get_if<int>(&value_)) return static_cast<float>(*value);
    return std::nullopt;
}

}  // namespace hc
