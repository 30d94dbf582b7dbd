// File handling of the SQLite store: creation, damaged files, fallbacks and failing writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/OpenStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Writes a big-endian 32-bit field of the database header, as SQLite lays it out.
void PatchHeader(const std::string& path, std::streamoff offset, std::uint32_t value) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    file.seekp(offset);
    file.write(bytes, 4);
}

std::unique_ptr<SqliteStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// A closed, valid store with enough rows to span several pages.
void MakeValidStore(const std::string& path) {
    auto store = OpenOrFail(path);
    for (int i = 0; i < 300; ++i) store->SetString("key/" + std::to_string(i), std::string(100, 'v'));
    store.reset();
    ASSERT_FALSE(fs::exists(path + "-wal")) << "closing should have checkpointed the log";
}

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
    const std::string path = (folder.Path() / "a" / "b" / "prefs.db").string();
    CaptureSink log;
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 5);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + "-wal"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SqliteStoreTest, AWriteIsCommittedWhenTheSetterReturns) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto writer = OpenOrFail(path);
    ASSERT_NE(writer, nullptr);
    writer->SetInt("coins", 41);
    writer->SetString("name", "Ada");
    // A second connection (as after a crash) sees the writes while the first is still open.
    auto reader = OpenOrFail(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("coins"), 41);
    EXPECT_EQ(reader->GetString("name"), "Ada");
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
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

TEST(SqliteStoreTest, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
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
        {"database of another program",
         [](const std::string& path) {
             MakeValidStore(path);
             PatchHeader(path, 68, 0x12345678);  // application id
         }},
        {"schema from a newer build",
         [](const std::string& path) {
             MakeValidStore(path);
             PatchHeader(path, 60, 99);  // user version
         }},
        {"damaged table page",
         [](const std::string& path) {
             MakeValidStore(path);
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, RandomBytes(4096, 4));
             WriteFile(path, bytes);
         }},
        {"folder in the way", [](const std::string& path) { fs::create_directory(path); }},
    };
    const std::regex movedName(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-wal|-shm)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        c.make(path);
        // What was there before opening; SQLite may add companions of its own, which go along.
        // The -shm index is rebuilt whenever SQLite opens it, so only its presence is kept.
        std::vector<std::pair<std::string, std::string>> originals;
        for (const char* part : {"", "-wal", "-shm"}) {
            if (!fs::is_regular_file(path + part)) continue;
            originals.emplace_back(part, std::string(part) == "-shm" ? std::string() : ReadFile(path + part));
        }

        CaptureSink log;
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos) << log.Entries()[0].text;

        const std::vector<std::string> moved = MovedAside(folder.Path());
        ASSERT_FALSE(moved.empty());
        for (const std::string& name : moved) EXPECT_TRUE(std::regex_match(name, movedName)) << name;
        const std::string target = (folder.Path() / moved[0]).string();
        EXPECT_NE(log.Entries()[0].text.find(target), std::string::npos) << log.Entries()[0].text;
        EXPECT_TRUE(fs::exists(target));
        for (const auto& [part, bytes] : originals) {
            ASSERT_TRUE(fs::is_regular_file(target + part)) << "'" << part << "' was not moved";
            if (!bytes.empty()) {
                EXPECT_TRUE(ReadFile(target + part) == bytes) << "'" << part << "' changed";
            }
        }

        EXPECT_TRUE(store->Keys().empty());
        EXPECT_EQ(store->GetInt("coins", 3), 3);
        store->SetInt("coins", 8);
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
    for (unsigned seed : {1u, 2u}) {
        WriteFile(path, RandomBytes(4096, seed));
        CaptureSink log;
        EXPECT_NE(OpenOrFail(path), nullptr);
    }
    const std::vector<std::string> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(ReadFile((folder.Path() / moved[0]).string()), ReadFile((folder.Path() / moved[1]).string()));
}

TEST(SqliteStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    TempFolder folder;
    WriteFile(folder.File("blocker"), "not a folder");
    CaptureSink log;
    auto store = OpenStore((folder.Path() / "blocker" / "prefs.db").string());
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
}

TEST(SqliteStoreTest, AFailedWriteLogsAnErrorAndKeepsTheSavedValue) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetString("save", "first");
    ASSERT_EQ(store->GetString("save"), "first");

    // Cap the file size so the log cannot grow: writes fail as on a full disk.
    CaptureSink log;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit capped = saved;
    capped.rlim_cur = 256 * 1024;
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    store->SetString("save", std::string(1 << 20, 's'));
    store->SetString("other", std::string(1 << 20, 'o'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(log.Entries().size(), 2u);
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.level, LogLevel::Error) << entry.text;
    EXPECT_EQ(store->GetString("save"), "first");
    EXPECT_FALSE(store->HasKey("other"));

    log.Clear();
    store->SetString("save", "second");
    store.reset();
    store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("save"), "second");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"save"});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(OpenStoreTest, MemoryPathGivesAMemoryStore) {
    CaptureSink log;
    auto store = OpenStore(":memory:");
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_FALSE(fs::exists(":memory:"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(OpenStoreTest, AFilePathGivesASqliteStore) {
    TempFolder folder;
    auto store = OpenStore(folder.File("prefs.db"));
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
    const std::vector<Case> cases = {
        {xdg, xdg + "/harbor-city/prefs.db"},
        {std::nullopt, home + "/.local/share/harbor-city/prefs.db"},
        {std::string(""), home + "/.local/share/harbor-city/prefs.db"},
        {std::string("relative/data"), home + "/.local/share/harbor-city/prefs.db"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.dataHome) {
            setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        const std::string path = DefaultStorePath();
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path())) << path;
    }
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
