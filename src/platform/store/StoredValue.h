#pragma once
// One typed preference value, and the reader that rebuilds it from a stored row.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hc {

// Tag kept in the store's type column; the numbers are on disk, never renumber them.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// How the row's value column is stored; the numbers match SQLite's fundamental datatype codes.
enum class StorageClass : int { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

class StoredValue {
  public:
    static StoredValue OfInt(int value) { return StoredValue(Variant(std::in_place_index<0>, value)); }
    static StoredValue OfFloat(float value) { return StoredValue(Variant(std::in_place_index<1>, value)); }
    static StoredValue OfString(std::string value) {
        return StoredValue(Variant(std::in_place_index<2>, std::move(value)));
    }

    // Rebuilds a value from a row read back from disk. The row may have been damaged or edited by
    // hand, so everything is checked: `typeTag` is the type column, `storageClass` the SQLite type
    // of the value column, and `bytes`/`size` its payload. Integer and Real payloads are the 8-byte
    // host-order int64/double the column reads as; Text and Blob payloads are the raw bytes (SQLite
    // hands out a null pointer for an empty blob). Returns nothing for any row the store could not
    // have written, e.g. an int out of range or a double too large for a float.
    static std::optional<StoredValue> Decode(int typeTag, int storageClass, const void* bytes,
                                             std::size_t size);

    ValueType Type() const { return static_cast<ValueType>(value_.index() + 1); }

    // Typed reads: a value only reads back as its own type, except that an int also reads as a
    // float. Every other mismatch yields nothing, so the caller's default wins.
    std::optional<int> AsInt() const;
    std::optional<float> AsFloat() const;
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }

  private:
    using Variant = std::variant<int, float, std::string>;
    explicit StoredValue(Variant value) : value_(std::move(value)) {}

    Variant value_;
};

}  // namespace hc
