// Saves that can be read but not written: a read-only file or folder, a save from a newer
// version. They are played from memory and never moved, rewritten or changed.
//
// File modes do not stop root, and the tests run as root in CI: the read-only cases run the store
// in a child process that drops to the unprivileged "nobody" user first, so the operating system
// really refuses the writes, as it would for a player.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/OpenStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

constexpr uid_t kNobody = 65534;

// The user the save belongs to in the child.
uid_t Player() {
    return geteuid() == 0 ? kNobody : geteuid();
}

// Runs `body` in a child process as the player and returns what it reported.
std::string RunAsPlayer(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        std::string report;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            report = "cannot drop to the nobody user";
        } else {
            report = body();
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t wrote = write(fds[1], report.data() + done, report.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "\nthe child crashed";
    return report;
}

// Opens the save, plays a little on it and says what happened, one fact per line.
std::string PlayOn(const std::string& path) {
    std::ostringstream out;
    CaptureSink log;
    std::string refusal;
    {
        auto store = OpenStore(path, refusal);
        auto* save = dynamic_cast<SqliteStore*>(store.get());
        if (save == nullptr) return "not opened as a save: " + refusal;
        out << "writable " << save->Writable() << "\n";
        out << "coins " << store->GetInt("coins") << "\n";
        store->SetInt("coins", 999);
        store->DeleteKey("key/0");
        out << "after buying " << store->GetInt("coins") << " " << store->HasKey("key/0") << "\n";
        out << "commit " << store->Commit() << "\n";
    }
    for (const LogEntry& entry : log.Entries())
        out << "log " << static_cast<int>(entry.level) << " " << entry.text << "\n";
    return out.str();
}

void ExpectPlayedFromMemory(const std::string& report, const std::string& path, const std::string& warning) {
    const std::string facts = "writable 0\ncoins 250\nafter buying 999 0\ncommit 0\n";
    EXPECT_EQ(report.substr(0, facts.size()), facts) << report;
    const std::string logs = report.substr(std::min(report.size(), facts.size()));
    const std::string prefix =
        "log " + std::to_string(static_cast<int>(LogLevel::Warning)) + " prefs: " + path + warning;
    EXPECT_EQ(logs.rfind(prefix, 0), 0u) << report;
    EXPECT_NE(logs.find("progress will not be saved"), std::string::npos) << report;
    EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << "said once, and nothing else: " << report;
}

TEST(ReadOnlySaveTest, AReadOnlySaveIsPlayedFromMemoryAndNeverMovedOrWritten) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    };
    for (const Case& c : {Case{"read-only file", 0755, 0444}, Case{"read-only folder", 0555, 0644}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        MakeValidStore(path);
        // The player owns the file; the folder is the player's only when it is writable.
        ASSERT_EQ(chown(path.c_str(), Player(), Player()), 0);
        ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        if (c.folderMode & S_IWUSR) {
            ASSERT_EQ(chown(folder.Path().c_str(), Player(), Player()), 0);
        }
        ASSERT_EQ(chmod(folder.Path().c_str(), c.folderMode), 0);
        const auto before = Snapshot(folder.Path());

        const std::string report = RunAsPlayer([&] { return PlayOn(path); });
        ExpectPlayedFromMemory(report, path, " cannot be written (");
        EXPECT_EQ(Snapshot(folder.Path()), before);
        chmod(folder.Path().c_str(), 0755);
    }
}

TEST(ReadOnlySaveTest, ASaveFromANewerVersionIsPlayedFromMemoryAndLeftUntouched) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    MakeValidStore(path);
    PatchHeader(path, kUserVersionOffset, 2);
    const auto before = Snapshot(folder.Path());

    ExpectPlayedFromMemory(PlayOn(path), path, " was saved by a newer version of the game (save format 2");
    EXPECT_EQ(Snapshot(folder.Path()), before);
    // Still there for the newer version to open.
    const std::string again = PlayOn(path);
    EXPECT_EQ(again.rfind("writable 0\ncoins 250\n", 0), 0u) << again;
}

}  // namespace
}  // namespace hc
