#pragma once
// What lies at a save path, found without changing anything there; and moving a damaged save
// aside. The store uses these before it writes a byte, so a file the game will not use is left
// exactly as it was: no journal switch, no -wal or -shm beside it, no lock held.
#include <cstdint>
#include <string>

struct sqlite3;

namespace hc {

// Marks the file as ours, so a foreign database at the same path is never taken over.
constexpr std::int64_t kSaveApplicationId = 0x48434B56;  // "HCKV"
// The save format this build writes. A higher number is a later build's save: read, never written.
constexpr std::int64_t kSaveFormat = 1;
// The value column has no declared type, so SQLite keeps each value's storage class as bound.
constexpr const char* kCreateSaveTable =
    "CREATE TABLE kv(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

enum class SaveFileKind {
    Missing,     // nothing there yet
    Empty,       // an empty file, or a database with nothing in it: ours to fill
    Ours,        // a save in this build's format, holding nothing the game did not put there
    Newer,       // a save in a later format
    Damaged,     // SQLite reports it as not a database, or as damaged
    Foreign,     // a sound database this game did not write, or one holding tables, views or
                 // triggers it never creates
    NotAFile,    // a folder, device, pipe, socket or broken link (or such a thing as its journal)
    Unreadable,  // a file this process may not read
    Busy,        // another process holds it locked
};

struct SaveFileReport {
    SaveFileKind kind = SaveFileKind::Missing;
    std::string why;          // for a log line or a refusal: "it is a folder", "it holds a trigger ..."
    std::int64_t format = 0;  // the save format, for Ours and Newer
};

SaveFileReport InspectSaveFile(const std::string& path);

// What the database behind `db` is, by its header, integrity and schema (never Missing, NotAFile
// or Unreadable through this path; errors map to Damaged, Busy or Unreadable).
SaveFileReport ClassifyDatabase(sqlite3* db);

// A read-only connection. With no journal beside the file nobody is writing it, so it is read as
// immutable: no lock taken, no file created. Null with `why` when SQLite cannot open it.
sqlite3* OpenForReading(const std::string& path, std::string& why);

// Settings of every connection the store makes: extended result codes, and none of the schema
// features (triggers, views, writable schema) a tampered file could use to act on a write.
void HardenConnection(sqlite3* db);

// Renames the database and its companions to `<path>.corrupt-<YYYYMMDD-HHMMSS>[-N]` (companions
// keep their suffix after it, so the moved set still opens as one database for a post-mortem).
bool MoveAside(const std::string& path, std::string& moved, std::string& why);

}  // namespace hc
