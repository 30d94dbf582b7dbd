/*
 * Keeps a save's values in memory and writes the changed keys back to one SQLite table. Open
 * inspects the path first and then gives up, loads the save through a connection that is closed
 * again, or connects for writing, which also loads the rows that decode. After that, reads go to
 * values_, while each write changes values_ and adds its key to pending_. Commit looks up the
 * current values of those keys, writes them in one transaction and clears the set only on success,
 * so a failed commit can be repeated, at the latest by the destructor.
 */
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SqliteRows.h"

namespace hc {

namespace {

namespace fs = std::filesystem;

// At shutdown no frame waits any more, so the last commit may sit out another process's lock.
constexpr int kShutdownBusyTimeoutMs = 2000;
// After a full disk or an I/O error, commits are skipped for up to this many frames at a time.
constexpr int kMaxBackoff = 64;

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Steps a statement kept for the store's lifetime to its end and clears it for the next use.
int Run(sqlite3_stmt* statement) {
    // The step's code is the one reported. Without the reset the statement could not be bound
    // again, and clearing drops the SQLITE_STATIC pointers from BindBytes before their bytes can
    // go away.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A float widens to double exactly, so it reads back as the same number.
int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
    switch (value.Type()) {
        case ValueType::Int:
            return sqlite3_bind_int64(statement, index, *value.AsInt());
        case ValueType::Float:
            return sqlite3_bind_double(statement, index, static_cast<double>(*value.AsFloat()));
        case ValueType::String:
            return sqlite::BindBytes(statement, index, *value.AsString());
    }
    return SQLITE_MISUSE;
}

// Reads every row of the kv table into `values`. Rows that do not decode read as missing.
int LoadValues(sqlite3* db, const std::string& path, MemoryStore& values) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &statement, nullptr);
    std::size_t unreadable = 0;
    std::string firstUnreadable;
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) break;
        rc = SQLITE_OK;
        std::string key = sqlite::ColumnBytes(statement, 0);
        if (std::optional<StoredValue> value = sqlite::DecodeRow(statement, 1, 2)) {
            // Goes into the values directly, not through MarkPending, so loading leaves nothing to
            // commit.
            values.Put(key, std::move(*value));
        } else if (unreadable++ == 0) {
            firstUnreadable = std::move(key);
        }
    }
    sqlite3_finalize(statement);
    if (unreadable > 0) {
        Log::Warning("prefs: ignoring ", unreadable, " unreadable value", unreadable == 1 ? "" : "s", " in ",
                     path, ", the first stored for ", sqlite::Quote(firstUnreadable));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// `error.refused` is set for an empty path and for one that is no file, a foreign database or
// unreadable; the other failures leave it false and fill just the text.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, StoreOpenError& error) {
    error = {};
    if (path.empty()) {
        error = {true, "no save file was named"};
        return nullptr;
    }
    // Inspected before any writable connection exists, since Connect may switch the journal mode
    // of what it opens.
    const SaveFileReport report = InspectSaveFile(path);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::string why;
    bool create = false;
    switch (report.kind) {
        case SaveFileKind::NotAFile:
        case SaveFileKind::Foreign:
        case SaveFileKind::Unreadable:
            error = {true, Concat("cannot use ", path, " as the save: ", report.why)};
            return nullptr;
        case SaveFileKind::Busy:
            error.text = Concat(path, " is locked by another process (", report.why, ")");
            return nullptr;
        case SaveFileKind::Newer:
            if (!store->ReadOnly(why)) {
                error.text = Concat("cannot read ", path, " (", why, ")");
                return nullptr;
            }
            Log::Warning(
                "prefs: ", path, " was saved by a newer version of the game (", report.why,
                ", this version writes ", kSaveFormat,
                "); it is left untouched and this session plays from memory: progress will not be saved");
            return store;
        case SaveFileKind::Damaged: {
            std::string moved;
            if (!MoveAside(path, moved, why)) {
                error.text = Concat("cannot open ", path, " (", report.why, ") and ", why);
                return nullptr;
            }
            Log::Warning("prefs: ", path, " is unreadable (", report.why, "); moved it to ", moved,
                         " and starting with empty preferences");
            // The move vacated the path, so Connect needs SQLITE_OPEN_CREATE to put a new database
            // there.
            create = true;
            break;
        }
        case SaveFileKind::Missing: {
            const fs::path file(path);
            std::error_code ec;
            if (file.has_parent_path())
                fs::create_directories(file.parent_path(), ec);  // failing shows below
            create = true;
            break;
        }
        case SaveFileKind::Empty:
        case SaveFileKind::Ours:
            break;
    }

    const int rc = store->Connect(create, why);
    if (rc == SQLITE_OK) return store;
    // Closes the writing connection before the same file is opened for reading; nothing is pending
    // yet, so the destructor writes nothing.
    store.reset();
    const int primary = rc & 0xff;
    // Only an existing save has values worth reading, so a failed creation goes straight to the
    // error. The mask folds extended codes such as SQLITE_READONLY_DIRECTORY into their primary
    // one.
    if (!create && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)) {
        // A save that is there but cannot be written is not damaged: play it from memory.
        const fs::path folder =
            fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
        if (access(folder.c_str(), W_OK) != 0) why = Concat("its folder cannot be written: ", why);
        store.reset(new SqliteStore(path));
        std::string readWhy;
        if (store->ReadOnly(readWhy)) {
            Log::Warning(
                "prefs: ", path, " cannot be written (", why,
                "); playing on with the saved values in memory: progress will not be saved this session");
            return store;
        }
        why = Concat(why, "; reading it: ", readWhy);
    }
    error.text = sqlite::IsBusy(rc) ? Concat(path, " is locked by another process (", why, ")")
                                    : Concat("cannot ", create ? "create " : "open ", path, " (", why, ")");
    return nullptr;
}

SqliteStore::~SqliteStore() {
    // Calls WritePending rather than Commit, so a backoff still counting down cannot skip this
    // last try.
    if (db_ != nullptr && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kShutdownBusyTimeoutMs);
        std::string why;
        if (WritePending(why) != SQLITE_OK) {
            Log::Error("prefs: ", pending_.size(), " changes could not be saved to ", path_, " (", why, ")");
        } else if (reportedFailure_ != 0) {
            Log::Info("prefs: saved ", pending_.size(), " waiting changes to ", path_);
        }
    }
    for (sqlite3_stmt* statement : {delete_, insert_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

// The order matters: harden before the first statement runs on the file, classify before the kv
// statements are prepared, load last. A failure may leave db_ and a statement set; the destructor
// releases them.
int SqliteStore::Connect(bool create, std::string& why) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    // Takes the message at once, since a later call on the connection may replace it.
    const auto fail = [&](int code) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc);
    HardenConnection(db_);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly falls back to read-only when the file may not be written.
        why = "the file is read-only";
        return SQLITE_READONLY;
    }

    std::string mode;
    rc = sqlite::QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        // Some file systems lack the shared memory WAL needs; the rollback journal is durable too.
        Log::Warning("prefs: ", path_, " cannot use WAL journaling, using '", mode, "'");
    }
    rc = Exec(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc);

    SaveFileReport report = ClassifyDatabase(db_);
    if (report.kind == SaveFileKind::Empty) {
        // A new file: create the table under the write lock, checking again once it is held, so
        // two instances starting together do not both try.
        rc = Exec(db_, "BEGIN IMMEDIATE");
        // If another instance filled the file in the meantime, this reads Ours, creation is
        // skipped and COMMIT closes an empty transaction.
        if (rc == SQLITE_OK) report = ClassifyDatabase(db_);
        if (rc == SQLITE_OK && report.kind == SaveFileKind::Empty) {
            const std::string create =
                Concat(kCreateSaveTable, "; PRAGMA application_id=", kSaveApplicationId,
                       "; PRAGMA user_version=", kSaveFormat);
            rc = Exec(db_, create.c_str());
        }
        if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
        if (rc != SQLITE_OK) {
            // Comes before ROLLBACK, which would replace the error message.
            fail(rc);
            Exec(db_, "ROLLBACK");
            return rc;
        }
        report = ClassifyDatabase(db_);
    }
    if (report.kind != SaveFileKind::Ours) {
        why = report.why.empty() ? "the file changed while it was opened" : report.why;
        // SQLITE_CORRUPT is not among the codes Open answers with read-only play, so a file that
        // turned into something else ends as an open error.
        return report.kind == SaveFileKind::Busy ? SQLITE_BUSY : SQLITE_CORRUPT;
    }

    // Both spellings of a key (TEXT and BLOB) go, so a hand-made row never outlives its delete.
    const std::array<std::pair<sqlite3_stmt**, const char*>, 2> statements = {{
        {&delete_, "DELETE FROM kv WHERE key = CAST(?1 AS TEXT) OR key = CAST(?1 AS BLOB)"},
        {&insert_, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
    }};
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    rc = LoadValues(db_, path_, values_);
    if (rc != SQLITE_OK) return fail(rc);
    // From here on the frame's commit never waits for a lock: it tries again next frame.
    sqlite3_busy_timeout(db_, 0);
    return SQLITE_OK;
}

// Uses a local connection that is closed at the end, so db_ stays null and Commit cannot reach the
// file. A save without a kv table succeeds with no values.
bool SqliteStore::ReadOnly(std::string& why) {
    sqlite3* db = OpenForReading(path_, why);
    if (db == nullptr) return false;
    std::int64_t tables = 0;
    int rc = sqlite::QueryInt(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                              tables);
    // A later format may have moved its values elsewhere; then there is nothing this build can read.
    if (rc == SQLITE_OK && tables > 0) rc = LoadValues(db, path_, values_);
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

// Each key is deleted and then, if it still has a value, inserted: setting "coins" to 5 and then
// to 7 leaves one pending key and writes one row with 7. Neither pending_ nor values_ changes
// here, so the call can be repeated after a rollback.
int SqliteStore::WritePending(std::string& why) {
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        rc = sqlite::BindBytes(delete_, 1, *it);
        if (rc == SQLITE_OK) rc = Run(delete_);
        const StoredValue* value = values_.Find(*it);
        // A key with no value was deleted, so its DELETE is all it needs; after an error,
        // `continue` leads to the loop condition, which stops.
        if (rc != SQLITE_OK || value == nullptr) continue;
        rc = sqlite::BindBytes(insert_, 1, *it);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert_, 2, static_cast<int>(value->Type()));
        if (rc == SQLITE_OK) rc = BindValue(insert_, 3, *value);
        if (rc == SQLITE_OK) {
            rc = Run(insert_);
        } else {
            // Run clears the bindings itself; this path did not reach it, and the bound key
            // pointer must not linger.
            sqlite3_clear_bindings(insert_);
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        // SQLite rolls some errors back by itself, and a failed BEGIN opened nothing; autocommit
        // is off only while a transaction is still open.
        if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
    }
    return rc;
}

bool SqliteStore::Commit() {
    // Nothing to write counts as success even for a save played from memory; once it has changes
    // pending, that save answers false.
    if (pending_.empty()) return true;
    if (db_ == nullptr) return false;
    if (skip_ > 0) {
        --skip_;
        return false;
    }
    std::string why;
    const int rc = WritePending(why);
    if (rc == SQLITE_OK) {
        if (reportedFailure_ != 0) Log::Info("prefs: saved ", pending_.size(), " waiting changes to ", path_);
        pending_.clear();
        reportedFailure_ = 0;
        backoff_ = 0;
        return true;
    }
    const bool busy = sqlite::IsBusy(rc);
    // Folding SQLITE_LOCKED and the extended codes together keeps variants of one failure from
    // being logged as new ones.
    const int failure = busy ? SQLITE_BUSY : rc & 0xff;
    if (failure != reportedFailure_) {
        if (busy) {
            Log::Warning("prefs: ", path_, " is locked by another process; keeping ", pending_.size(),
                         " unsaved changes in memory and trying again every frame");
        } else {
            Log::Error("prefs: cannot save to ", path_, " (", why, "); keeping ", pending_.size(),
                       " unsaved changes in memory and trying again");
        }
        reportedFailure_ = failure;
    }
    // Trying for a lock costs nothing; a full disk or an I/O error rewrites the whole
    // transaction each time, so those wait longer after each failure.
    backoff_ = busy ? 0 : std::min(std::max(1, backoff_ * 2), kMaxBackoff);
    // Unbroken failures other than a lock skip 1, 2, 4 and so on up to 64 calls; a lock sets this
    // to 0, so the next call tries at once.
    skip_ = backoff_;
    return false;
}

// Looking up by string_view spares building a std::string for a key that is already pending.
void SqliteStore::MarkPending(std::string_view key) {
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
    return values_.GetInt(key, defaultValue);
}

// The key is marked even when the value is the same as before; the next commit then rewrites its
// row.
void SqliteStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    MarkPending(key);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
    return values_.GetFloat(key, defaultValue);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    MarkPending(key);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    return values_.GetString(key, defaultValue);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    MarkPending(key);
}

bool SqliteStore::HasKey(std::string_view key) {
    return values_.HasKey(key);
}

// The key must go into pending_ because values_ no longer shows that anything was removed. If it
// was never stored, the commit's DELETE finds no row.
void SqliteStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    MarkPending(key);
}

// Lists keys set since the last commit too, and leaves out those deleted but still on disk.
std::vector<std::string> SqliteStore::Keys() {
    return values_.Keys();
}

std::optional<StoredValue> SqliteStore::Get(std::string_view key) {
    return values_.Get(key);
}

}  // namespace hc
