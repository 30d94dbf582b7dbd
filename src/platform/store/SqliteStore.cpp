#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace hc {

static_assert(static_cast<int>(StorageClass::Integer) == SQLITE_INTEGER);
static_assert(static_cast<int>(StorageClass::Real) == SQLITE_FLOAT);
static_assert(static_cast<int>(StorageClass::Text) == SQLITE_TEXT);
static_assert(static_cast<int>(StorageClass::Blob) == SQLITE_BLOB);
static_assert(static_cast<int>(StorageClass::Null) == SQLITE_NULL);

namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so a foreign database at the same path is never taken over.
constexpr std::int64_t kApplicationId = 0x48434B56;  // "HCKV"
constexpr std::int64_t kSchemaVersion = 1;
// Long enough to ride out another instance's checkpoint, short enough not to freeze a frame for good.
constexpr int kBusyTimeoutMs = 1000;

// The value column has no declared type, so SQLite keeps each value's storage class as bound.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's TEXT is only defined for valid UTF-8 without NUL; any other bytes go in as a BLOB,
// which the reader accepts for strings and keys alike.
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
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind SQL NULL; an empty view may well have one.
    const char* data = bytes.data() != nullptr ? bytes.data() : "";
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
        default:
            return StoredValue::Decode(tag, storage, nullptr, 0);
    }
}

// Statements are kept for the store's lifetime; clear them for the next use.
void Finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// First column of the single-row result of `sql`.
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
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

// Checks the kv table has exactly the columns this build writes.
int CheckColumns(sqlite3* db, std::string& why) {
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    constexpr std::array<Column, 3> kExpected = {{
        {"key", "TEXT", 1, 1},
        {"type", "INTEGER", 1, 0},
        {"value", "", 0, 0},
    }};
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid",
                           -1, &statement, nullptr);
    std::size_t row = 0;
    while (rc == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            rc = step;
            why = sqlite3_errmsg(db);
            break;
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (row >= kExpected.size() || name == nullptr || type == nullptr ||
            std::string_view(name) != kExpected[row].name || std::string_view(type) != kExpected[row].type ||
            sqlite3_column_int(statement, 2) != kExpected[row].notNull ||
            sqlite3_column_int(statement, 3) != kExpected[row].pk) {
            rc = SQLITE_CORRUPT;
            why = "the kv table has unexpected columns";
            break;
        }
        ++row;
    }
    if (rc == SQLITE_OK && row != kExpected.size()) {
        rc = SQLITE_CORRUPT;
        why = row == 0 ? "it holds other tables but no kv table" : "the kv table has unexpected columns";
    }
    if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the database and its companions to `<path>.corrupt-<stamp>[-N]` (companions keep their
// suffix after it, so the moved set still opens as one database for a post-mortem).
bool MoveAside(const std::string& path, std::string& moved, std::string& why) {
    constexpr std::array<const char*, 4> kParts = {"", "-wal", "-shm", "-journal"};
    if (std::none_of(kParts.begin(), kParts.end(), [&](const char* part) { return Exists(path + part); })) {
        why = "there is no file to move aside";
        return false;
    }
    const std::string stem = path + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string target = attempt == 1 ? stem : Concat(stem, "-", attempt);
        if (std::any_of(kParts.begin(), kParts.end(),
                        [&](const char* part) { return Exists(target + part); })) {
            continue;
        }
        for (const char* part : kParts) {
            if (!Exists(path + part)) continue;
            std::error_code ec;
            fs::rename(path + part, target + part, ec);
            if (ec) {
                why = Concat("cannot rename ", path, part, ": ", ec.message());
                return false;
            }
        }
        moved = target;
        return true;
    }
    why = "too many earlier copies moved aside";
    return false;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no preferences path given";
        return nullptr;
    }
    const fs::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);  // a failure shows up as an open error below
    }

    std::string why;
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    int rc = store->Connect(why);
    if (rc == SQLITE_OK) return store;
    if (store->db_ != nullptr) {
        // Closing the last connection would delete the -wal and -shm files; they go aside too.
        int keep = 1;
        sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    store.reset();  // the file must be closed before it can be moved
    if (IsBusy(rc)) {
        error = Concat(path, " is locked by another process (", why, ")");
        return nullptr;
    }

    std::string moved;
    std::string moveWhy;
    if (!MoveAside(path, moved, moveWhy)) {
        error = Concat("cannot open ", path, " (", why, ") and ", moveWhy);
        return nullptr;
    }
    Log::Warning("prefs: ", path, " is unreadable (", why, "); moved it to ", moved,
                 " and starting with empty preferences");

    store.reset(new SqliteStore(path));
    rc = store->Connect(why);
    if (rc == SQLITE_OK) return store;
    error = Concat("cannot create ", path, " (", why, ")");
    return nullptr;
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, selectAll_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

int SqliteStore::Connect(std::string& why) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly falls back to read-only; every save would then fail.
        why = "the file is read-only";
        return SQLITE_READONLY;
    }

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    if (mode != "wal") {
        // Some file systems lack the shared memory WAL needs; the rollback journal is durable too.
        Log::Warning("prefs: ", path_, " cannot use WAL journaling, using '", mode, "'");
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    if (check != "ok") {
        // The report can run to one line per page; the first few say enough for a log line.
        std::replace(check.begin(), check.end(), '\n', ' ');
        if (check.size() > 160) check = check.substr(0, 160) + "...";
        why = Concat("integrity check failed: ", check);
        return SQLITE_CORRUPT;
    }
    rc = UseSchema(why);
    if (rc != SQLITE_OK) return rc;
    return Prepare(why);
}

int SqliteStore::UseSchema(std::string& why) {
    std::int64_t tables = 0;
    int rc = QueryInt(db_, "SELECT count(*) FROM sqlite_master", tables);
    if (rc == SQLITE_OK && tables == 0) {
        // A new file: create the table under the write lock, checking again once it is held, so
        // two instances starting together do not both try.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = QueryInt(db_, "SELECT count(*) FROM sqlite_master", tables);
        if (rc == SQLITE_OK && tables == 0) {
            rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                const std::string pragmas = Concat("PRAGMA application_id=", kApplicationId,
                                                   "; PRAGMA user_version=", kSchemaVersion);
                rc = sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    } else if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }

    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    rc = QueryInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    if (applicationId != kApplicationId) {
        why = Concat("not a preferences database (application id ", applicationId, ")");
        return SQLITE_CORRUPT;
    }
    if (version != kSchemaVersion) {
        why = Concat("unknown schema version ", version);
        return SQLITE_CORRUPT;
    }
    return CheckColumns(db_, why);
}

int SqliteStore::Prepare(std::string& why) {
    const std::array<std::pair<sqlite3_stmt**, const char*>, 4> statements = {{
        {&select_, "SELECT type, value FROM kv WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&selectAll_, "SELECT key, type, value FROM kv"},
    }};
    for (const auto& [statement, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return rc;
        }
    }
    return SQLITE_OK;
}

bool SqliteStore::Load(std::string_view key, std::optional<StoredValue>& value) {
    value.reset();
    int rc = BindBytes(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        value = DecodeRow(select_, 0, 1);
        if (!value) Log::Warning("prefs: ignoring the unreadable value stored for '", key, "'");
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE)
        Log::Error("prefs: cannot read '", key, "' from ", path_, ": ", sqlite3_errmsg(db_));
    Finish(select_);
    return rc == SQLITE_DONE;
}

const StoredValue* SqliteStore::Find(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        std::optional<StoredValue> value;
        if (!Load(key, value)) return nullptr;  // not cached, so the next read tries again
        it = cache_.emplace(std::string(key), std::move(value)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void SqliteStore::Forget(std::string_view key) {
    const auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
}

void SqliteStore::Put(std::string_view key, StoredValue value) {
    int rc = BindBytes(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(value.Type()));
    if (rc == SQLITE_OK) {
        switch (value.Type()) {
            case ValueType::Int:
                rc = sqlite3_bind_int64(upsert_, 3, *value.AsInt());
                break;
            case ValueType::Float:
                rc = sqlite3_bind_double(upsert_, 3, static_cast<double>(*value.AsFloat()));
                break;
            case ValueType::String:
                rc = BindBytes(upsert_, 3, *value.AsString());
                break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        Log::Error("prefs: cannot save '", key, "' to ", path_, ": ", sqlite3_errmsg(db_));
        Finish(upsert_);
        Forget(key);  // re-read from the file, which still holds the previous value
        return;
    }
    Finish(upsert_);
    const auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second = std::move(value);
    } else {
        cache_.emplace(std::string(key), std::move(value));
    }
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
    const StoredValue* value = Find(key);
    return value != nullptr ? value->AsInt().value_or(defaultValue) : defaultValue;
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Put(key, StoredValue::OfInt(value));
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
    const StoredValue* value = Find(key);
    return value != nullptr ? value->AsFloat().value_or(defaultValue) : defaultValue;
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Put(key, StoredValue::OfFloat(value));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    const StoredValue* value = Find(key);
    const std::string* text = value != nullptr ? value->AsString() : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Put(key, StoredValue::OfString(std::string(value)));
}

bool SqliteStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void SqliteStore::DeleteKey(std::string_view key) {
    int rc = BindBytes(delete_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) {
        Log::Error("prefs: cannot delete '", key, "' from ", path_, ": ", sqlite3_errmsg(db_));
        Finish(delete_);
        Forget(key);
        return;
    }
    Finish(delete_);
    const auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.reset();
    } else {
        cache_.emplace(std::string(key), std::nullopt);
    }
}

std::vector<std::string> SqliteStore::Keys() {
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        // Rows that do not decode read as missing everywhere else, so they are not listed either.
        if (DecodeRow(selectAll_, 1, 2)) keys.push_back(ColumnBytes(selectAll_, 0));
    }
    if (rc != SQLITE_DONE) Log::Error("prefs: cannot list the keys of ", path_, ": ", sqlite3_errmsg(db_));
    Finish(selectAll_);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<StoredValue> SqliteStore::Get(std::string_view key) {
    const StoredValue* value = Find(key);
    return value ? std::optional<StoredValue>(*value) : std::nullopt;
}

}  // namespace hc
