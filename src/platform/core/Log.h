#pragma once
// The platform log: info, warning and error lines to every registered sink (and warnings and
// errors to standard error). Safe to call from any thread. Sinks are only ever called on the main
// thread (the one that started the program): a line logged there is delivered at once; a line
// logged on another thread waits in a queue and is delivered, in the order lines reached the log,
// when the main thread next logs or calls DeliverQueued (the engine does at its completion point in
// every frame and at shutdown). Sinks are added and removed on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Text.h"

namespace hc {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

    // Delivers the lines other threads logged since the last delivery; does nothing off the main thread.
    static void DeliverQueued();

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Standard error output is on by default; runners and tests may silence it.
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

// Keeps every line written while it is registered (for tests and the trace).
class CaptureSink : public LogSink {
public:
    CaptureSink();
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    std::vector<LogEntry> Take();
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace hc
