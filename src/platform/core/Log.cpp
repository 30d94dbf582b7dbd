#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace hc {

namespace {
struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.console && level != LogLevel::Info) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : state.sinks) sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) { std::erase(State().sinks, sink); }

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

CaptureSink::CaptureSink() { Log::AddSink(this); }
CaptureSink::~CaptureSink() { Log::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

std::vector<LogEntry> CaptureSink::Take() {
    std::vector<LogEntry> out;
    out.swap(entries_);
    return out;
}

}  // namespace hc
