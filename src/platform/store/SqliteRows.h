#pragma once
// Statement and row helpers shared by the store's SQLite code.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc::sqlite {

// True for the codes that mean another connection holds a lock.
bool IsBusy(int code);

// SQLite's TEXT is only defined for valid UTF-8 without NUL; any other bytes go in as a BLOB,
// which the reader accepts for strings and keys alike.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes);
std::string ColumnBytes(sqlite3_stmt* statement, int column);
// The value of a row, or nothing for a row the store could not have written.
std::optional<StoredValue> DecodeRow(sqlite3_stmt* statement, int typeColumn, int valueColumn);

// First column of the first row of `sql` (empty when there is no row); an SQLite result code.
int QueryText(sqlite3* db, const char* sql, std::string& out);
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out);

// At most `limit` bytes of `text` in quotes, marked when cut, for log lines and messages.
std::string Quote(std::string_view text, std::size_t limit = 60);

}  // namespace hc::sqlite
