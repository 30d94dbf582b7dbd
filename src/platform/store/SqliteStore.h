#pragma once
// The preferences file: one SQLite database, one row per key.
//
// Every write is its own committed statement in WAL mode with synchronous=FULL, so a value is on
// disk when the setter returns and survives the process being killed right after. Reads go through
// a write-through cache, so the per-frame reads (coins) rarely touch SQLite.
//
// Runtime failures (disk full, I/O errors) are logged as errors and never thrown. A write that
// fails leaves the key as it was on disk: the next read shows the last value that was saved.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc {

class SqliteStore : public KeyValueStore {
  public:
    // Opens `path`, creating the file (and its folder) when missing. A file that cannot be used
    // (not a database, damaged, another schema, unreadable) is moved aside with its -wal/-shm files
    // to `<path>.corrupt-<YYYYMMDD-HHMMSS>`, a warning is logged and an empty database takes its
    // place. Returns null with `error` filled when no database can be had at `path` at all, or
    // when another process holds it locked (that file is left alone).
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& Path() const { return path_; }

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

  private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}

    // Opens the connection and checks the file; returns an SQLite result code, `why` on failure.
    int Connect(std::string& why);
    int UseSchema(std::string& why);
    int Prepare(std::string& why);

    const StoredValue* Find(std::string_view key);
    // Reads one row; false when SQLite failed (then nothing is cached).
    bool Load(std::string_view key, std::optional<StoredValue>& value);
    void Put(std::string_view key, StoredValue value);
    void Forget(std::string_view key);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    // Write-through: holds what the file holds for every key seen, absent keys included.
    std::map<std::string, std::optional<StoredValue>, std::less<>> cache_;
};

}  // namespace hc
