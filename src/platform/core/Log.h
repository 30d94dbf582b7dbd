#pragma once
// The platform log: info, warning and error lines to every registered sink.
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
