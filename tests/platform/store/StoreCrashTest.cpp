// Kills a writing child process at random moments and checks that every frame of writes whose
// commit it acknowledged is in the file afterwards, that the frame in flight landed whole or not
// at all, and that the file always opens cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/CrashWorkload.h"
#include "platform/store/OpenStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRounds = 200;
// Only a broken or badly overloaded run waits this long: for the writer to start, or for the pipe
// to close after the kill.
constexpr milliseconds kSlowTimeout{10000};

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// What the writer has said so far.
struct WriterOutput {
    std::string pending;  // an incomplete last line
    bool ready = false;
    std::vector<std::int64_t> acks;
};

void TakeLines(WriterOutput& out) {
    std::size_t start = 0;
    for (std::size_t end; (end = out.pending.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.pending.substr(start, end - start);
        if (!out.ready) {
            EXPECT_EQ(line, "ready");
            out.ready = true;
        } else {
            out.acks.push_back(std::stoll(line));
        }
    }
    out.pending.erase(0, start);
}

// Reads what arrives before `deadline`, or until `stop` holds; false at end of file.
template <class Stop>
bool ReadUntil(int fd, Clock::time_point deadline, WriterOutput& out, Stop stop) {
    while (!stop()) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return true;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out.pending.append(buffer, static_cast<std::size_t>(got));
        TakeLines(out);
    }
    return true;
}

TEST(StoreCrashTest, EveryCommittedFrameSurvivesSigkillAndNoFrameLandsInPart) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> killAfterMs(1, 30);

    // Per slot: the step whose write the file must hold (-1: none yet).
    std::vector<std::int64_t> expected(crash::kSlots, -1);
    std::int64_t nextStep = 0;
    std::int64_t totalFrames = 0;
    int landedUnacknowledged = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", first step " << nextStep);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        const std::string first = std::to_string(nextStep);
        const char* argv[] = {HC_STORE_WRITER, path.c_str(), first.c_str(), nullptr};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fds[1], STDOUT_FILENO);
            execv(HC_STORE_WRITER, const_cast<char* const*>(argv));
            _exit(127);
        }
        close(fds[1]);

        WriterOutput out;
        const auto never = [] { return false; };
        bool open = ReadUntil(fds[0], Clock::now() + kSlowTimeout, out, [&] { return out.ready; });
        if (open && out.ready) {
            open = ReadUntil(fds[0], Clock::now() + milliseconds(killAfterMs(rng)), out, never);
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (open) {
            EXPECT_FALSE(ReadUntil(fds[0], Clock::now() + kSlowTimeout, out, never)) << "pipe never closed";
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer stopped on its own, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_TRUE(out.ready) << "writer never opened the store";
        ASSERT_TRUE(out.pending.empty()) << "torn acknowledgement '" << out.pending << "'";

        // Each acknowledgement is the last step of a committed frame.
        for (const std::int64_t ack : out.acks) {
            const std::int64_t end = nextStep + crash::FrameSize(nextStep);
            ASSERT_EQ(ack, end - 1) << "acknowledgements out of frame order";
            for (std::int64_t step = nextStep; step < end; ++step) expected[step % crash::kSlots] = step;
            nextStep = end;
        }
        totalFrames += static_cast<std::int64_t>(out.acks.size());
        // The frame that was being written when the kill came: all of it or none of it.
        const std::int64_t flightEnd = nextStep + crash::FrameSize(nextStep);

        CaptureSink log;
        std::string refusal;
        auto store = OpenStore(path, refusal);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "fell back to memory: " << refusal;
        for (const LogEntry& entry : log.Entries()) ADD_FAILURE() << "opening logged: " << entry.text;
        std::int64_t landed = 0;
        for (std::int64_t step = nextStep; step < flightEnd; ++step) landed += crash::HoldsStep(*store, step);
        ASSERT_TRUE(landed == 0 || landed == flightEnd - nextStep)
            << landed << " of the " << flightEnd - nextStep << " writes of an unacknowledged frame landed";
        if (landed > 0) {
            ++landedUnacknowledged;
            for (std::int64_t step = nextStep; step < flightEnd; ++step)
                expected[step % crash::kSlots] = step;
        }
        nextStep = flightEnd;
        for (std::int64_t slot = 0; slot < crash::kSlots; ++slot) {
            const std::int64_t step = expected[slot];
            const bool holds =
                step >= 0 ? crash::HoldsStep(*store, step) : !store->HasKey(crash::SlotKey(slot));
            ASSERT_TRUE(holds) << "slot " << slot << " lost step " << step << ": holds int "
                               << store->GetInt(crash::SlotKey(slot), -1) << ", float "
                               << store->GetFloat(crash::SlotKey(slot), -1) << ", string '"
                               << store->GetString(crash::SlotKey(slot)).substr(0, 40) << "'";
        }
        ASSERT_TRUE(log.Entries().empty());
    }

    EXPECT_GT(totalFrames, kRounds) << "the writer hardly got to write; the test proves little";
    RecordProperty("unacknowledged_frames_that_landed", landedUnacknowledged);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace hc
