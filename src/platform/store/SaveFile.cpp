/*
 * Finds out what the file at a path is before the game adopts it as a save, and can rename it out
 * of the way. InspectSaveFile starts with file-system checks, then opens a read-only connection
 * and passes it to ClassifyDatabase, which ends in CheckSchema. The first check that settles the
 * matter decides the reported kind, so the order of the steps is part of the result. MoveAside
 * works on names alone and never opens the database.
 */
#include "platform/store/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Text.h"
#include "platform/store/SqliteRows.h"

namespace hc {

namespace {

namespace fs = std::filesystem;

// The suffixes SQLite adds to a database's name for its write-ahead log, shared memory and
// rollback journal.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
// Opening happens once, at start-up: long enough to ride out another instance's checkpoint.
constexpr int kOpenBusyTimeoutMs = 1000;

// lstat does not follow links, so a link whose target is gone still counts as existing and
// MoveAside will not pick its name as a target.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Why `path` cannot be a save file, or empty when it is a regular file (or missing: `missing`).
std::string NotARegularFile(const std::string& path, bool& missing) {
    missing = false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            missing = true;
            return {};
        }
        return Concat("cannot be looked at (", std::strerror(errno), ")");
    }
    // lstat has already found something at the path, so ENOENT from stat means a link with no
    // target rather than a missing file.
    if (stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? std::string("is a link to nothing")
                               : Concat("cannot be looked at (", std::strerror(errno), ")");
    }
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device";
    if (S_ISFIFO(info.st_mode)) return "is a named pipe";
    if (S_ISSOCK(info.st_mode)) return "is a socket";
    return "is not a regular file";
}

// Percent-encodes everything but unreserved characters and '/', so no byte of the path can act
// as a URI parameter.
std::string UriPath(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // If the path cannot be made absolute it is encoded as given.
    const std::string plain = ec ? path : absolute.string();
    std::string out;
    for (const char c : plain) {
        // std::isalnum needs a value in unsigned char range, and plain char may be negative. The
        // same byte is split into two hex digits: '?' is 0x3F and becomes %3F.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(c);
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return out;
}

SaveFileReport Failure(sqlite3* db, int rc) {
    // Extended result codes keep the primary code in their low byte, so 267 reduces to 11, which
    // is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    SaveFileKind kind = SaveFileKind::Unreadable;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) kind = SaveFileKind::Damaged;
    if (sqlite::IsBusy(rc)) kind = SaveFileKind::Busy;
    return {kind, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// Every schema entry must be the one table this game creates.
SaveFileReport CheckSchema(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &statement, nullptr);
    // Starts as Ours and is downgraded by the first entry that does not match, which also ends the
    // loop.
    SaveFileReport report{SaveFileKind::Ours, {}, kSaveFormat};
    bool sawTable = false;
    while (rc == SQLITE_OK && report.kind == SaveFileKind::Ours) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
            break;
        }
        if (rc != SQLITE_ROW) break;
        // A row is success here; resetting rc keeps the loop condition true and leaves only real
        // errors for the check after the loop.
        rc = SQLITE_OK;
        const std::string type = sqlite::ColumnBytes(statement, 0);
        const std::string name = sqlite::ColumnBytes(statement, 1);
        // The stored SQL is compared as text, so a kv table with other columns, or even other
        // spacing, is Foreign.
        if (type == "table" && name == "kv" && sqlite::ColumnBytes(statement, 2) == kCreateSaveTable) {
            sawTable = true;
        } else {
            // Only the four usual type names are repeated in the message; anything else is called
            // a schema entry.
            const bool known = type == "table" || type == "index" || type == "view" || type == "trigger";
            report = {SaveFileKind::Foreign, Concat("it holds ", type == "index" ? "an " : "a ",
                                                    known ? type : std::string("schema entry"), ' ',
                                                    sqlite::Quote(name), " that the game never creates")};
        }
    }
    // Comes before finalize because Failure reads the connection's current error message.
    if (rc != SQLITE_OK) report = Failure(db, rc);
    sqlite3_finalize(statement);
    if (report.kind == SaveFileKind::Ours && !sawTable)
        report = {SaveFileKind::Foreign, "it is marked as a save but holds no table of values"};
    return report;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Turns on extended codes, which is why Failure masks them, and sets how long to wait on a lock.
// The remaining switches stop the file's own triggers and views from running and limit what its
// schema may call.
void HardenConnection(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// On success the caller owns the connection and must close it; on failure the result is null and
// `why` holds the reason.
sqlite3* OpenForReading(const std::string& path, std::string& why) {
    // immutable=1 makes SQLite skip locking and ignore journals, so it is used only when neither a
    // -wal nor a -journal file lies beside the database. With one present, plain read-only mode
    // lets its contents count.
    const bool journal = Exists(path + "-wal") || Exists(path + "-journal");
    const std::string uri = Concat("file:", UriPath(path), journal ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open can still hand back a connection that needs closing. Its message is copied
        // first because it belongs to the connection, and closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    HardenConnection(db);
    return db;
}

// Ownership is settled before damage, and damage before format. A database with application id 0,
// no entries and format 0 is blank and passes the ownership test to become Empty; with id 0 and a
// single table it is Foreign.
SaveFileReport ClassifyDatabase(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t format = 0;
    std::int64_t entries = 0;
    int rc = sqlite::QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = sqlite::QueryInt(db, "PRAGMA user_version", format);
    if (rc == SQLITE_OK) rc = sqlite::QueryInt(db, "SELECT count(*) FROM sqlite_schema", entries);
    if (rc != SQLITE_OK) return Failure(db, rc);
    // Another program's file is never ours to judge, damaged or not.
    if (applicationId != kSaveApplicationId && (applicationId != 0 || entries != 0 || format != 0)) {
        return {SaveFileKind::Foreign,
                applicationId == 0
                    ? std::string("it is a database of another program")
                    : Concat("it is a database of another program (application id ", applicationId, ")")};
    }

    std::string check;
    // The argument 8 caps how many problems SQLite lists; a sound database gives the single row
    // "ok".
    rc = sqlite::QueryText(db, "PRAGMA integrity_check(8)", check);
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (check != "ok") {
        // The report can run to one line per page; the first few say enough for a log line.
        std::replace(check.begin(), check.end(), '\n', ' ');
        return {SaveFileKind::Damaged, Concat("integrity check failed: ", sqlite::Quote(check, 160))};
    }
    // Tested before the format, so a database without schema entries is Empty whatever its
    // user_version says.
    if (entries == 0) return {SaveFileKind::Empty, {}, format};
    if (format > kSaveFormat) return {SaveFileKind::Newer, Concat("save format ", format), format};
    if (format != kSaveFormat)
        return {SaveFileKind::Foreign, Concat("it is in an unknown save format ", format)};

    std::string encoding;
    rc = sqlite::QueryText(db, "PRAGMA encoding", encoding);
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (encoding != "UTF-8")
        return {SaveFileKind::Foreign, Concat("it stores text as ", sqlite::Quote(encoding, 12))};
    return CheckSchema(db);
}

// Each step relies on the one before: SQLite is only given a path known to be a readable regular
// file with acceptable companions.
SaveFileReport InspectSaveFile(const std::string& path) {
    bool missing = false;
    std::string why = NotARegularFile(path, missing);
    if (missing) return {SaveFileKind::Missing, {}};
    if (!why.empty()) return {SaveFileKind::NotAFile, Concat("it ", why)};
    for (const char* companion : kCompanions) {
        bool absent = false;
        const std::string problem = NotARegularFile(path + companion, absent);
        // Companions may be absent, but one that exists must be a regular file like the database
        // itself.
        if (!absent && !problem.empty())
            return {SaveFileKind::NotAFile,
                    Concat("its journal ", sqlite::Quote(path + companion, 200), ' ', problem)};
    }
    // SQLite would report a file it may not read as one it cannot open; say what it is.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {SaveFileKind::Unreadable, std::strerror(errno)};
    // The descriptor only tests for read access. Closing it drops this process's POSIX locks on
    // the file, so it is closed before SQLite opens its own.
    close(fd);

    sqlite3* db = OpenForReading(path, why);
    if (db == nullptr) return {SaveFileKind::Unreadable, why};
    SaveFileReport report = ClassifyDatabase(db);
    sqlite3_close_v2(db);
    return report;
}

bool MoveAside(const std::string& path, std::string& moved, std::string& why) {
    constexpr std::array<const char*, 4> kParts = {"", "-wal", "-shm", "-journal"};
    // One surviving part is enough to go on, so a leftover journal without its database can be
    // moved too.
    if (std::none_of(kParts.begin(), kParts.end(), [&](const char* part) { return Exists(path + part); })) {
        why = "there is no file to move aside";
        return false;
    }
    const std::string stem = path + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // The first try uses the bare stem and later ones add a number: stem, stem-2, stem-3, up
        // to stem-100.
        const std::string target = attempt == 1 ? stem : Concat(stem, "-", attempt);
        // A target is taken only if none of its four names exists, so a rename does not replace an
        // earlier copy or mix two sets.
        if (std::any_of(kParts.begin(), kParts.end(),
                        [&](const char* part) { return Exists(target + part); })) {
            continue;
        }
        // The parts keep their suffixes under the new stem because SQLite finds a journal by its
        // database's name.
        for (const char* part : kParts) {
            if (!Exists(path + part)) continue;
            std::error_code ec;
            fs::rename(path + part, target + part, ec);
            if (ec) {
                why = Concat("cannot rename ", path, part, ": ", ec.message());
                return false;
            }
        }
        // Set only after every part that was present has been renamed.
        moved = target;
        return true;
    }
    why = "too many earlier copies moved aside";
    return false;
}

}  // namespace hc
