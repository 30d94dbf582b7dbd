#pragma once
// The save file: one SQLite database, one row per key.
//
// Every value is read into memory when the file is opened, and reads are served from there, so a
// read sees every write at once and never waits for the disk or another process. Writes change
// the values in memory and are remembered as pending; Commit() writes all pending changes in one
// transaction (WAL mode, synchronous=FULL), so a value is on disk once the commit that follows it
// returns true and survives the process being killed right after. The game commits at the end of
// every frame (StoreCommitService) and the destructor commits what is left.
//
// A commit never waits for another process's lock: when the file is locked, or the disk is full,
// the changes stay pending (and readable) and a later commit tries again; the first failure of a
// kind is logged once, and the save that follows it once more.
//
// A save that can be read but not written (a read-only file or folder, or a save in a later
// build's format) is read into memory and played from there; it is never written, moved or
// changed, and a warning says once that progress will not be saved.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc {

struct StoreOpenError {
    // The path names something the game must never touch (a folder, device or pipe, another
    // program's database, a file it may not read): the run should stop. Otherwise no file could
    // be had at all (no folder can be made, the file is locked) and the game may run from memory.
    bool refused = false;
    std::string text;
};

class SqliteStore : public KeyValueStore {
  public:
    // Opens the save at `path`, creating it (and its folder) when missing. Only a regular file
    // that SQLite reports as not a database or damaged is moved aside, with its -wal/-shm files,
    // to `<path>.corrupt-<YYYYMMDD-HHMMSS>`, with a warning, and an empty save takes its place.
    // Returns null with `error` filled when the path is refused or no save can be had.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, StoreOpenError& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& Path() const { return path_; }
    // False when the save is played from memory and nothing will reach the file.
    bool Writable() const { return db_ != nullptr; }
    // Changes made since the last successful commit (for a save played from memory: all of them).
    std::size_t PendingChanges() const { return pending_.size(); }

    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> Get(std::string_view key) override;
    std::vector<std::string> Keys() override;
    bool Commit() override;

  private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}

    // Opens the file for writing, creating its table when it has none; an SQLite result code.
    int Connect(bool create, std::string& why);
    // Reads the save through a read-only connection, to be played from memory.
    bool ReadOnly(std::string& why);
    int WritePending(std::string& why);

    void MarkPending(std::string_view key);

    std::string path_;
    sqlite3* db_ = nullptr;  // null when played from memory
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    MemoryStore values_;                          // every value, pending changes included
    std::set<std::string, std::less<>> pending_;  // keys written or deleted since the last commit
    int reportedFailure_ = 0;  // result code of the failure already logged, 0 while commits succeed
    int backoff_ = 0;          // commits to skip after a failure other than a lock
    int skip_ = 0;
};

}  // namespace hc
