// When the store's writes reach the file: together at the end of the frame, later when the file
// is locked or the disk is full, and at the latest when the store closes. Reads never wait.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreCommitService.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

// Each test opens a store on a database in its own temporary folder and judges commits from
// outside, through a second connection or by opening the file again, because the store's getters
// already answer from changes that are still waiting. Commits come from the engine's frame, from
// direct Commit calls or from destroying the store. Log entries are counted too, so that a run of
// failed commits yields one message instead of one per frame.
constexpr const char* kCountRows = "SELECT count(*) FROM kv";

// The key is pasted into the SQL unescaped, so it must not contain a single quote. A missing row
// or a failed query gives -1, which no test here expects as a value.
std::int64_t StoredInt(RawDatabase& db, const std::string& key) {
    return db.Int("SELECT value FROM kv WHERE key = '" + key + "'");
}

std::size_t CountContaining(const CaptureSink& log, LogLevel level, const std::string& text) {
    std::size_t count = 0;
    for (const LogEntry& entry : log.Entries())
        count += entry.level == level && entry.text.find(text) != std::string::npos;
    return count;
}

TEST(StoreCommitTest, TheWritesOfAFrameReachTheFileTogetherWhenTheFrameEnds) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    RawDatabase other(path);
    Engine engine;
    engine.AddService<StoreCommitService>(*store);

    // A purchase: several keys in one callback, each read back at once.
    std::int64_t rowsOnDiskDuringTheFrame = -1;
    engine.beforeInput = [&] {
        store->SetInt("coins", 150);
        store->SetString("PurchasedItem", "AQAAAAA=");
        store->SetInt("Guns", 0);
        EXPECT_EQ(store->GetInt("coins"), 150);
        EXPECT_EQ(store->GetString("PurchasedItem"), "AQAAAAA=");
        // Read inside the callback, while the frame is still running. The starting -1 would remain
        // if the callback never ran, and a failed query also gives -1, so the 0 expected below
        // proves an existing but empty table.
        rowsOnDiskDuringTheFrame = other.Int(kCountRows);
    };
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(rowsOnDiskDuringTheFrame, 0);
    EXPECT_EQ(other.Int(kCountRows), 3);
    EXPECT_EQ(StoredInt(other, "coins"), 150);
    EXPECT_EQ(store->PendingChanges(), 0u);

    // A deletion waits for the end of the frame like a write does: three rows become two.
    engine.beforeInput = [&] { store->DeleteKey("Guns"); };
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(other.Int(kCountRows), 2);
}

TEST(StoreCommitTest, WhileAnotherProcessHoldsTheLockWritesWaitInMemoryWithoutStallingTheFrame) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1);
    ASSERT_TRUE(store->Commit());

    RawDatabase other(path);
    // IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it until
    // the ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE");
    CaptureSink log;
    store->SetInt("coins", 2);
    store->SetInt("Ammo", 10);
    // Each commit only tries for the lock (the old store waited a second per write, then dropped it).
    const auto start = std::chrono::steady_clock::now();
    // Ten tries share the one-second limit, so even a wait of 100 ms per commit would fail the
    // test.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(store->Commit());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << "a commit waited for the lock";
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetInt("Ammo"), 10);
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(CountContaining(log, LogLevel::Warning, path + " is locked by another process"), 1u);

    other.Exec("ROLLBACK");
    // Replaces the waiting 2 rather than queuing a third change, so the message below still counts
    // two: coins and Ammo.
    store->SetInt("coins", 3);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(StoredInt(other, "coins"), 3);
    EXPECT_EQ(StoredInt(other, "Ammo"), 10);
    EXPECT_EQ(CountContaining(log, LogLevel::Info, "saved 2 waiting changes to " + path), 1u);
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(StoreCommitTest, ACommitThatFailsOnAFullDiskKeepsTheChangesAndSavesThemLater) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetString("save", "first");
    ASSERT_TRUE(store->Commit());

    // Cap the file size so the log cannot grow: commits fail as on a full disk.
    CaptureSink log;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit capped = saved;
    // 256 KiB is a quarter of either 1 MiB string written below. Only the soft limit changes, so
    // it can be raised again afterwards.
    capped.rlim_cur = 256 * 1024;
    // By default SIGXFSZ kills the process; once ignored, the oversized write returns an error
    // that the store can handle.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    store->SetString("save", std::string(1 << 20, 's'));
    store->SetString("other", std::string(1 << 20, 'o'));
    std::vector<bool> committed;
    // Results are only collected here and checked after the limit is restored, because the cap
    // covers every file this process writes, not just the store's.
    for (int frame = 0; frame < 8; ++frame) committed.push_back(store->Commit());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(committed, std::vector<bool>(8, false));
    ASSERT_EQ(log.Entries().size(), 1u) << "one failure, said once";
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "cannot save to " + path), 1u);
    EXPECT_EQ(store->GetString("save"), std::string(1 << 20, 's'));
    EXPECT_TRUE(store->HasKey("other"));
    {
        // A second store sees only what was committed, so it must still find the old value. The
        // block closes it before the retries start.
        auto onDisk = OpenOrFail(path);
        ASSERT_NE(onDisk, nullptr);
        EXPECT_EQ(onDisk->GetString("save"), "first");
    }

    // The first commit after space returns need not succeed, so up to 200 refusals are allowed
    // before the test gives up.
    int frames = 0;
    while (!store->Commit() && frames < 200) ++frames;
    EXPECT_LT(frames, 200) << "the changes were never saved once there was room";
    EXPECT_EQ(CountContaining(log, LogLevel::Info, "saved 2 waiting changes"), 1u);
    store.reset();
    store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("save"), std::string(1 << 20, 's'));
    EXPECT_EQ(store->GetString("other"), std::string(1 << 20, 'o'));
}

TEST(StoreCommitTest, ClosingTheStoreCommitsWhatIsLeft) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Ammo", 12);
    // No Commit call comes before this, so destroying the store is the only step that can write
    // Ammo.
    store.reset();
    RawDatabase other(path);
    EXPECT_EQ(StoredInt(other, "Ammo"), 12);
}

// A row written by hand with its key as a BLOB is the same key as the TEXT the game uses.
TEST(StoreCommitTest, AKeyDeletedStaysDeletedWhicheverWayItsRowSpellsIt) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    // Opened and closed at once, just so that the kv table exists for the manual insert.
    OpenOrFail(path).reset();
    // SQLite never treats a BLOB as equal to a TEXT with the same bytes, so a delete that matched
    // only the text key would leave this row behind.
    RawDatabase(path).Exec("INSERT INTO kv VALUES(CAST('coins' AS BLOB), 1, 5)");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetInt("coins"), 5);
    store->DeleteKey("coins");
    ASSERT_TRUE(store->Commit());
    // The old store would report the key as gone even if its row had survived; only a fresh load
    // from the file shows that.
    store.reset();
    store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("coins"));
}

}  // namespace
}  // namespace hc
