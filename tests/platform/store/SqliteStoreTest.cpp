// What the store does with the file it is given: creates it, takes over an empty one, moves a
// damaged one aside, refuses anything that is not a save of its own, falls back to memory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/OpenStore.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

// Returns bare file names, sorted because a directory is listed in no fixed order. A moved main
// file's name is a prefix of its companions' names, so it sorts first, and callers rely on this
// when they take element 0.
std::vector<std::string> MovedAside(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SqliteStoreTest, CreatesAMissingFileAndFolderInWalMode) {
    TempFolder folder;
    // Neither folder "a" nor "b" exists yet, so opening has to create the whole chain.
    const std::string path = (folder.Path() / "a" / "b" / "prefs.db").string();
    CaptureSink log;
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 5);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(fs::exists(path));
    // Checked while the store is open: SQLite normally deletes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(path + "-wal"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SqliteStoreTest, AnEmptyFileIsTakenOverWithoutWarning) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    WriteFile(path, "");
    CaptureSink log;
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1);
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_TRUE(log.Entries().empty());
    // The file counts as new rather than damaged, so nothing is set aside.
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

TEST(SqliteStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes with junk companions",
         [](const std::string& path) {
             WriteFile(path, RandomBytes(8192, 1));
             WriteFile(path + "-wal", RandomBytes(4096, 2));
             WriteFile(path + "-shm", RandomBytes(32768, 3));
         }},
        {"text file", [](const std::string& path) { WriteFile(path, "coins=5\n"); }},
        {"damaged table page",
         [](const std::string& path) {
             MakeValidStore(path);
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The first 4096 bytes, which include SQLite's header, stay intact and the next 4096
             // are replaced. The file still presents itself as a database, so the damage has to be
             // found in its content.
             bytes.replace(4096, 4096, RandomBytes(4096, 4));
             WriteFile(path, bytes);
         }},
    };
    // A date of eight digits and a time of six follow the old name. The companion suffix comes
    // last, so a moved database and its log still belong together by name.
    const std::regex movedName(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-wal|-shm)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        c.make(path);
        // What was there before opening; SQLite may add companions of its own, which go along.
        // The -shm index is rebuilt whenever SQLite opens it, so only its presence is kept.
        std::vector<std::pair<std::string, std::string>> originals;
        // The suffixes are kept apart from the path because the same ones are later added to the
        // new name to find each moved file.
        for (const char* part : {"", "-wal", "-shm"}) {
            if (!fs::is_regular_file(path + part)) continue;
            originals.emplace_back(part, std::string(part) == "-shm" ? std::string() : ReadFile(path + part));
        }

        CaptureSink log;
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        // One warning covers the whole move, however many files it took, and it has to name both
        // the old path and the new one.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos) << log.Entries()[0].text;

        const std::vector<std::string> moved = MovedAside(folder.Path());
        ASSERT_FALSE(moved.empty());
        for (const std::string& name : moved) EXPECT_TRUE(std::regex_match(name, movedName)) << name;
        // The main file sorts first, so this is the name the companions' suffixes are added to.
        const std::string target = (folder.Path() / moved[0]).string();
        EXPECT_NE(log.Entries()[0].text.find(target), std::string::npos) << log.Entries()[0].text;
        EXPECT_TRUE(fs::exists(target));
        for (const auto& [part, bytes] : originals) {
            ASSERT_TRUE(fs::is_regular_file(target + part)) << "'" << part << "' was not moved";
            // Empty contents mark a part for which only presence is compared.
            if (!bytes.empty()) {
                // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure
                // message.
                EXPECT_TRUE(ReadFile(target + part) == bytes) << "'" << part << "' changed";
            }
        }

        EXPECT_TRUE(store->Keys().empty());
        EXPECT_EQ(store->GetInt("coins", 3), 3);
        store->SetInt("coins", 8);
        EXPECT_TRUE(store->Commit());
        // The store is closed and the log cleared so that the checks below concern only the second
        // opening. It must find the new save with its 8 coins, say nothing and move nothing more.
        store.reset();
        log.Clear();
        store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("coins"), 8);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(MovedAside(folder.Path()).size(), moved.size());
    }
}

TEST(SqliteStoreTest, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    // Different seeds give different contents, so the two files can be told apart afterwards. The
    // loop is quick enough that both moves normally fall in the same second and would get the same
    // time in their names; the second must neither fail nor replace the first.
    for (unsigned seed : {1u, 2u}) {
        WriteFile(path, RandomBytes(4096, seed));
        CaptureSink log;
        EXPECT_NE(OpenOrFail(path), nullptr);
    }
    const std::vector<std::string> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 2u);
    // Different contents show that both damaged files survived.
    EXPECT_NE(ReadFile((folder.Path() / moved[0]).string()), ReadFile((folder.Path() / moved[1]).string()));
}

// Only a damaged regular file is ever moved; anything else at the path is refused untouched: no
// rename, no journal switch, no -wal or -shm left beside it.
TEST(SqliteStoreTest, PathsThatAreNotSavesOfOurOwnAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    // Starts from a valid save and applies one change, so that change is the only reason to refuse
    // it. The pointer is captured, not the text, so pass string literals. The raw connection is a
    // temporary and is closed before the folder is compared.
    const auto tamperedSave = [](const char* sql) {
        return [sql](const std::string& path) {
            MakeValidStore(path);
            RawDatabase(path).Exec(sql);
        };
    };
    // Builds a database from nothing but the given SQL, without the table or marks of a save.
    const auto foreign = [](const char* sql) {
        return [sql](const std::string& path) { RawDatabase(path).Exec(sql); };
    };
    // Gives a hand-made database the same application id and format number as a real save, so
    // these match and the refusal must come from the table's shape or the encoding.
    const std::string ours =
        Concat("PRAGMA application_id=", kSaveApplicationId, "; PRAGMA user_version=", kSaveFormat, ";");
    const std::vector<Case> cases = {
        {"folder", [](const std::string& path) { fs::create_directory(path); }},
        {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"link to a device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
        {"socket",
         [](const std::string& path) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Strictly less, so a terminating zero from the zeroed address remains after the
             // copied path.
             ASSERT_LT(path.size(), sizeof address.sun_path);
             path.copy(address.sun_path, path.size());
             ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             // Closing the descriptor does not remove the socket's entry, so it stays at the path
             // for the test.
             close(fd);
         }},
        {"link to nothing", [](const std::string& path) { fs::create_symlink("nowhere", path); }},
        {"save whose log is a folder",
         [](const std::string& path) {
             MakeValidStore(path);
             // The save itself is valid, but a folder occupies the name SQLite needs for its log.
             fs::create_directory(path + "-wal");
         }},
        {"database of another program", foreign("CREATE TABLE t(x); INSERT INTO t VALUES(1);")},
        {"database of another program in WAL mode",
         foreign("PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);")},
        {"empty database of another program", foreign("PRAGMA application_id=7;")},
        {"save with a trigger",
         tamperedSave("CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END")},
        {"save with a view", tamperedSave("CREATE VIEW v AS SELECT key FROM kv")},
        {"save with an index", tamperedSave("CREATE INDEX byType ON kv(type)")},
        {"save with another table", tamperedSave("CREATE TABLE extra(x)")},
        {"save of an unknown older format", tamperedSave("PRAGMA user_version=0")},
        {"kv table of another shape",
         [ours](const std::string& path) {
             RawDatabase(path).Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value);" + ours);
         }},
        {"save in UTF-16",
         [ours](const std::string& path) {
             RawDatabase(path).Exec(Concat("PRAGMA encoding='UTF-16le'; ", kCreateSaveTable, ";", ours));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        c.make(path);
        // Taken after the case is set up, so any difference found later comes from opening the
        // path.
        const auto before = Snapshot(folder.Path());

        CaptureSink log;
        StoreOpenError error;
        EXPECT_EQ(SqliteStore::Open(path, error), nullptr);
        EXPECT_TRUE(error.refused);
        EXPECT_NE(error.text.find(path), std::string::npos) << error.text;
        // The reason must fit on one line and is returned to the caller, while the log stays
        // empty.
        EXPECT_EQ(error.text.find('\n'), std::string::npos) << error.text;
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_TRUE(log.Entries().empty());

        std::string refusal;
        // A refusal is passed on rather than covered by a memory store: the caller gets null and
        // the same text, and the folder is compared again because this is a second attempt to open
        // it.
        EXPECT_EQ(OpenStore(path, refusal), nullptr);
        EXPECT_EQ(refusal, error.text);
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

TEST(SqliteStoreTest, AnEmptyPathIsRefused) {
    StoreOpenError error;
    EXPECT_EQ(SqliteStore::Open("", error), nullptr);
    EXPECT_TRUE(error.refused);
}

TEST(SqliteStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    TempFolder folder;
    // A regular file stands where a folder is needed. This fails even for root, whom file modes
    // would not stop.
    WriteFile(folder.File("blocker"), "not a folder");
    CaptureSink log;
    std::string refusal;
    auto store = OpenStore((folder.Path() / "blocker" / "prefs.db").string(), refusal);
    ASSERT_NE(store, nullptr);
    // Here no file exists that could be harmed, so play continues in memory. The Error entry tells
    // of it, and refusal is not what reports it.
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
}

TEST(OpenStoreTest, MemoryPathGivesAMemoryStore) {
    CaptureSink log;
    std::string refusal;
    auto store = OpenStore(":memory:", refusal);
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    // The name must be understood as a request for memory and must not become a file in the
    // working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(OpenStoreTest, AFilePathGivesASqliteStore) {
    // Declared before the store, so the store closes before the folder goes.
    TempFolder folder;
    std::string refusal;
    auto store = OpenStore(folder.File("prefs.db"), refusal);
    EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
}

TEST(OpenStoreTest, DefaultPathFollowsXdgThenHomeAndCreatesTheFolder) {
    TempFolder folder;
    const std::string xdg = folder.File("xdg");
    const std::string home = folder.File("home");
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. When it is unset or relative, the path is built from
    // HOME: with "relative/data" the result is the same as with no variable at all.
    const std::vector<Case> cases = {
        {xdg, xdg + "/harbor-city/prefs.db"},
        {std::nullopt, home + "/.local/share/harbor-city/prefs.db"},
        {std::string(""), home + "/.local/share/harbor-city/prefs.db"},
        {std::string("relative/data"), home + "/.local/share/harbor-city/prefs.db"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate the pointers getenv returned. An empty
    // optional remembers that a variable was not set, so it can be unset again at the end.
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    // HOME points into the temporary folder, so the folders created below stay out of the real
    // home.
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.dataHome) {
            setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        const std::string path = DefaultStorePath();
        EXPECT_EQ(path, c.expected);
        // Asking for the path already creates its folder, though no store has been opened.
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path())) << path;
    }
    // The environment belongs to the whole process, so later tests would see these changes. The
    // loop uses EXPECT rather than ASSERT, because a failed ASSERT would return early and skip
    // this restoring.
    if (savedXdg) {
        setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    if (savedHome) {
        setenv("HOME", savedHome->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

}  // namespace
}  // namespace hc
