#pragma once
// Files for the store tests: raw bytes in and out, SQLite databases made by hand (another
// program's, a tampered save) and a record of a folder to show that nothing in it changed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/store/SqliteStore.h"

namespace hc {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Writes a big-endian 32-bit field of the database header, as SQLite lays it out.
inline void PatchHeader(const std::string& path, std::streamoff offset, std::uint32_t value) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    file.seekp(offset);
    file.write(bytes, 4);
}
constexpr std::streamoff kUserVersionOffset = 60;
constexpr std::streamoff kApplicationIdOffset = 68;

inline std::unique_ptr<SqliteStore> OpenOrFail(const std::string& path) {
    StoreOpenError error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_NE(store, nullptr) << error.text;
    return store;
}

// A closed, valid save holding coins = 250 and enough other rows to span several pages.
inline void MakeValidStore(const std::string& path) {
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 250);
    for (int i = 0; i < 300; ++i) store->SetString("key/" + std::to_string(i), std::string(100, 'v'));
    store.reset();
    ASSERT_FALSE(std::filesystem::exists(path + "-wal")) << "closing should have checkpointed the log";
}

// A connection of its own, as another program (or another copy of the game) would have.
class RawDatabase {
  public:
    explicit RawDatabase(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // An SQLite result code; a failure is a test failure unless `mayFail`.
    int Exec(const std::string& sql, bool mayFail = false) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (!mayFail) {
            EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
        }
        sqlite3_free(message);
        return rc;
    }
    // The integer in the first column of the first row, or `missing` when there is none.
    std::int64_t Int(const std::string& sql, std::int64_t missing = -1) {
        sqlite3_stmt* statement = nullptr;
        std::int64_t value = missing;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Every entry of a folder with its kind and, for files, its bytes. The -shm index is rebuilt
// whenever SQLite opens a database, so only its presence counts.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string& record = entries[name];
        record = std::to_string(static_cast<int>(status.type())) + ":";
        if (status.type() == fs::file_type::regular && !name.ends_with("-shm"))
            record += ReadFile(entry.path().string());
    }
    return entries;
}

}  // namespace hc
