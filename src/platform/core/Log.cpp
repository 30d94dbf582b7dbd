/*
 * Routes log lines to the sinks and standard error, keeping delivery on the main thread. Write
 * either delivers directly or, on another thread, appends to a queue guarded by a mutex.
 * DeliverQueued empties that queue, and Write calls it first on the main thread so that earlier
 * lines keep their place. CaptureSink is a sink that registers itself for its lifetime and stores
 * what it receives.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace hc {

namespace {
struct QueuedLine {
    LogLevel level;
    std::string text;
};
struct LogState {
    // Main thread only.
    std::vector<LogSink*> sinks;
    bool console = true;
    // Lines from other threads.
    std::mutex queueMutex;
    // Touched only with queueMutex held.
    std::vector<QueuedLine> queue;
    // Lets the main thread skip the lock when nothing is waiting, which is checked on every line
    // it logs.
    std::atomic<bool> anyQueued{false};
};
LogState& Logging() {
    // Built on first use, so logging during static initialisation in another source file finds it
    // ready.
    static LogState state;
    return state;
}
std::thread::id MainThread() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Fixes the main thread during static initialisation, not on whichever thread logs first.
[[maybe_unused]] const std::thread::id kMainThreadAtStart = MainThread();

bool OnMainThread() {
    return std::this_thread::get_id() == MainThread();
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
void Deliver(LogState& state, LogLevel level, std::string_view text) {
    if (state.console && level != LogLevel::Info) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : state.sinks) sink->Write(level, text);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = Logging();
    if (!OnMainThread()) {
        std::lock_guard lock(state.queueMutex);
        // The text is copied, since the caller's view may be gone by the time of delivery.
        state.queue.push_back({level, std::string(text)});
        state.anyQueued.store(true, std::memory_order_release);
        return;
    }
    DeliverQueued();  // lines that reached the log first go out first
    Deliver(state, level, text);
}

void Log::DeliverQueued() {
    auto& state = Logging();
    if (!OnMainThread() || !state.anyQueued.load(std::memory_order_acquire)) return;
    std::vector<QueuedLine> lines;
    {
        std::lock_guard lock(state.queueMutex);
        // Lines are taken out under the lock but delivered after it is released, so slow sinks do
        // not hold up other threads.
        lines.swap(state.queue);
        // Cleared under the same lock as the swap: a line queued afterwards sets the flag again
        // and is not missed.
        state.anyQueued.store(false, std::memory_order_relaxed);
    }
    for (const QueuedLine& line : lines) Deliver(state, line.level, line.text);
}

void Log::AddSink(LogSink* sink) { Logging().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) { std::erase(Logging().sinks, sink); }

void Log::SetConsoleEnabled(bool enabled) { Logging().console = enabled; }

CaptureSink::CaptureSink() { Log::AddSink(this); }
CaptureSink::~CaptureSink() { Log::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    // Matches the whole text, not a part of it.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

std::vector<LogEntry> CaptureSink::Take() {
    std::vector<LogEntry> out;
    out.swap(entries_);
    return out;
}

}  // namespace hc
