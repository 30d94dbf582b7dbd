// Child of the crash test: opens the store at argv[1] and runs the workload from step argv[2] on,
// printing "ready" once open and then the last step of each frame once its commit has returned,
// until it is killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/CrashWorkload.h"
#include "platform/store/SqliteStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store path> <first step>\n", argv[0]);
        return 2;
    }
    // Any warning or error means a write may not have landed; stop before acknowledging it.
    hc::CaptureSink log;
    hc::StoreOpenError error;
    auto store = hc::SqliteStore::Open(argv[1], error);
    if (store == nullptr || !log.Entries().empty()) {
        std::fprintf(stderr, "writer: cannot open %s cleanly: %s\n", argv[1], error.text.c_str());
        return 3;
    }
    // The parent starts its kill timer here, so start-up time (slow under sanitizers) does not
    // eat the window.
    if (write(STDOUT_FILENO, "ready\n", 6) != 6) return 5;
    for (std::int64_t step = std::strtoll(argv[2], nullptr, 10);;) {
        for (const std::int64_t end = step + hc::crash::FrameSize(step); step < end; ++step)
            hc::crash::WriteStep(*store, step);
        if (!store->Commit() || !log.Entries().empty()) {
            std::fprintf(stderr, "writer: the frame ending at step %lld did not commit cleanly: %s\n",
                         static_cast<long long>(step - 1),
                         log.Entries().empty() ? "" : log.Entries()[0].text.c_str());
            return 4;
        }
        // One write(2) per line: unbuffered, and atomic on a pipe, so a kill never splits a line.
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(step - 1));
        if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) return 5;
    }
}
