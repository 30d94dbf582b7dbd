// Rows read back from disk may be damaged or hand-edited; the reader must accept exactly what the
// store writes (plus harmless hand edits) and turn everything else into "missing".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/StoredValue.h"

namespace hc {
namespace {

// Feeds StoredValue::Decode the parts of a row directly, with no database: a type tag, a storage
// class and the raw payload. The tag decides the type of the result, while the storage class and
// the payload's size and range must fit that tag, or the result is empty. Accepted values are then
// read through AsInt, AsFloat and AsString, which come back empty for a type that does not fit,
// except that an int also reads as a float.
constexpr int kInt = static_cast<int>(ValueType::Int);
constexpr int kFloat = static_cast<int>(ValueType::Float);
constexpr int kString = static_cast<int>(ValueType::String);
constexpr int kInteger = static_cast<int>(StorageClass::Integer);
constexpr int kReal = static_cast<int>(StorageClass::Real);
constexpr int kText = static_cast<int>(StorageClass::Text);
constexpr int kBlob = static_cast<int>(StorageClass::Blob);
constexpr int kNull = static_cast<int>(StorageClass::Null);

// Copies the value's memory as it stands, so the argument type sets the payload size. Integer
// payloads need the explicit std::int64_t: a plain 3 would give the four bytes of an int, which
// Decode rejects as short.
template <class T>
std::string Bytes(T value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Takes plain ints so that cases can pass numbers no enumerator has. The data pointer of a
// std::string is never null, so tests of a null payload call StoredValue::Decode themselves.
std::optional<StoredValue> Decode(int tag, int storage, const std::string& bytes) {
    return StoredValue::Decode(tag, storage, bytes.data(), bytes.size());
}

TEST(StoredValueTest, DecodesWhatTheStoreWrites) {
    const auto maxInt = Decode(kInt, kInteger, Bytes<std::int64_t>(std::numeric_limits<int>::max()));
    ASSERT_TRUE(maxInt);
    EXPECT_EQ(maxInt->AsInt(), std::numeric_limits<int>::max());

    // Both ends of the int range are accepted; the rejection table below tries the first number
    // beyond each.
    const auto minInt = Decode(kInt, kInteger, Bytes<std::int64_t>(std::numeric_limits<int>::min()));
    ASSERT_TRUE(minInt);
    EXPECT_EQ(minInt->AsInt(), std::numeric_limits<int>::min());

    const auto real = Decode(kFloat, kReal, Bytes(0.25));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->Type(), ValueType::Float);
    // 0.25 is exact in both double and float, so comparing for equality is sound after the
    // narrowing.
    EXPECT_EQ(real->AsFloat(), 0.25f);
    EXPECT_FALSE(real->AsInt());

    // Infinity passes although a finite double beyond float's range is rejected.
    const auto infinity = Decode(kFloat, kReal, Bytes(-std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(infinity);
    EXPECT_EQ(infinity->AsFloat(), -std::numeric_limits<float>::infinity());

    // SQLite stores a NaN as NULL.
    const auto nan = StoredValue::Decode(kFloat, kNull, nullptr, 0);
    ASSERT_TRUE(nan);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(*nan->AsFloat()));

    // The explicit length keeps the zero byte inside the text; built from the literal alone, the
    // string would end after "a".
    const auto text = Decode(kString, kText, std::string("a\0b", 3));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text->AsString(), std::string("a\0b", 3));
    EXPECT_FALSE(text->AsInt());
    EXPECT_FALSE(text->AsFloat());

    // SQLite hands out a null pointer for an empty blob.
    const auto empty = StoredValue::Decode(kString, kBlob, nullptr, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty->AsString(), "");
}

TEST(StoredValueTest, AcceptsAWholeNumberTypedInForAFloat) {
    const auto value = Decode(kFloat, kInteger, Bytes<std::int64_t>(3));
    ASSERT_TRUE(value);
    // The type follows the tag, not the integer storage.
    EXPECT_EQ(value->Type(), ValueType::Float);
    EXPECT_EQ(value->AsFloat(), 3.0f);
}

TEST(StoredValueTest, IntsAlsoReadAsFloats) {
    EXPECT_EQ(StoredValue::OfInt(-7).AsFloat(), -7.0f);
    EXPECT_FALSE(StoredValue::OfFloat(1.0f).AsInt());
}

TEST(StoredValueTest, RejectsRowsTheStoreCannotHaveWritten) {
    struct Case {
        const char* name;
        int tag;
        int storage;
        std::string bytes;
    };
    // The integers are one step outside the range: 2147483648 and -2147483649, computed in 64 bits
    // so the shift does not overflow. 1e300 and -1e39 are finite but exceed float's limit of about
    // 3.4e38. Integer and real payloads must be exactly 8 bytes, so 4, 9 and 7 fail.
    const std::vector<Case> cases = {
        {"unknown type tag", 0, kInteger, Bytes<std::int64_t>(1)},
        {"negative type tag", -1, kInteger, Bytes<std::int64_t>(1)},
        {"type tag past the last", 4, kText, "x"},
        {"unknown storage class", kInt, 9, Bytes<std::int64_t>(1)},
        {"int above range", kInt, kInteger, Bytes<std::int64_t>(std::int64_t{1} << 31)},
        {"int below range", kInt, kInteger, Bytes<std::int64_t>(-(std::int64_t{1} << 31) - 1)},
        {"int stored as real", kInt, kReal, Bytes(1.0)},
        {"int stored as text", kInt, kText, "42"},
        {"int stored as null", kInt, kNull, ""},
        {"short integer payload", kInt, kInteger, std::string(4, '\0')},
        {"long integer payload", kInt, kInteger, std::string(9, '\0')},
        {"double too large for a float", kFloat, kReal, Bytes(1e300)},
        {"double too small for a float", kFloat, kReal, Bytes(-1e39)},
        {"short real payload", kFloat, kReal, std::string(7, '\0')},
        {"float stored as text", kFloat, kText, "1.5"},
        {"float stored as blob", kFloat, kBlob, Bytes(1.5)},
        {"string stored as integer", kString, kInteger, Bytes<std::int64_t>(1)},
        {"string stored as null", kString, kNull, ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(Decode(c.tag, c.storage, c.bytes)) << c.name;
    // A null pointer is fine with size 0, as for the empty blob above, but not when the size
    // claims three bytes.
    EXPECT_FALSE(StoredValue::Decode(kString, kText, nullptr, 3)) << "missing payload";
    // Tag, storage class and size are all valid here, leaving the null pointer as the only reason
    // to refuse.
    EXPECT_FALSE(StoredValue::Decode(kInt, kInteger, nullptr, 8)) << "missing integer payload";
}

}  // namespace
}  // namespace hc
