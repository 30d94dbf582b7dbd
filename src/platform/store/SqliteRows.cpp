/*
 * Carries keys, values and small query results between SQLite and the store's own types. On the
 * way in, BindBytes picks TEXT or BLOB by checking the bytes; on the way out, ColumnBytes and
 * DecodeRow read either one as raw bytes, so callers need not know which was picked. DecodeRow
 * only gathers a row's tag, storage class and bytes, and leaves the verdict to
 * StoredValue::Decode.
 */
#include "platform/store/SqliteRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/core/Text.h"

namespace hc::sqlite {

// DecodeRow hands SQLite's storage codes to StoredValue::Decode, which casts them straight to
// StorageClass, so the numbers must agree.
static_assert(static_cast<int>(StorageClass::Integer) == SQLITE_INTEGER);
static_assert(static_cast<int>(StorageClass::Real) == SQLITE_FLOAT);
static_assert(static_cast<int>(StorageClass::Text) == SQLITE_TEXT);
static_assert(static_cast<int>(StorageClass::Blob) == SQLITE_BLOB);
static_assert(static_cast<int>(StorageClass::Null) == SQLITE_NULL);

namespace {

// The lead byte sets the length, the first payload bits and the smallest code point that length
// may carry. E2 82 AC gives 0x20AC, above the three-byte minimum of 0x800, and passes.
bool IsPlainUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t min;
        std::uint32_t code;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0,
        // below the minimum 0x80.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

// Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517, masks to 5,
// SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind SQL NULL; an empty view may well have one.
    const char* data = bytes.data() != nullptr ? bytes.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must outlive the
    // step that uses them.
    if (IsPlainUtf8(bytes))
        return sqlite3_bind_text64(statement, index, data, bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_bind_blob64(statement, index, data, bytes.size(), SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A tag that is no integer or does not fit a non-negative int goes on as 0, so 4294967297 cannot
// narrow to 1 and pass for a real tag.
std::optional<StoredValue> DecodeRow(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    int tag = 0;
    if (sqlite3_column_type(statement, typeColumn) == SQLITE_INTEGER) {
        const std::int64_t raw = sqlite3_column_int64(statement, typeColumn);
        if (raw >= 0 && raw <= std::numeric_limits<int>::max()) tag = static_cast<int>(raw);
    }
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (storage) {
        case SQLITE_INTEGER: {
            const std::int64_t value = sqlite3_column_int64(statement, valueColumn);
            return StoredValue::Decode(tag, storage, &value, sizeof value);
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(statement, valueColumn);
            return StoredValue::Decode(tag, storage, &value, sizeof value);
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(statement, valueColumn);
            const int size = sqlite3_column_bytes(statement, valueColumn);
            return StoredValue::Decode(tag, storage, data, static_cast<std::size_t>(std::max(size, 0)));
        }
        // NULL has no bytes to pass; Decode still accepts it for a float row, as NaN.
        default:
            return StoredValue::Decode(tag, storage, nullptr, 0);
    }
}

// A row and no row both end as SQLITE_OK; on any other code `out` is left as it was.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    std::string text;
    const int rc = QueryText(db, sql, text);
    // An empty result, from no row or a NULL, parses as 0.
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

// The limit counts bytes, so a cut may fall inside a UTF-8 character.
std::string Quote(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return Concat('"', text, '"');
    return Concat('"', text.substr(0, limit), "\"... (", text.size(), " bytes)");
}

}  // namespace hc::sqlite
