// The log from other threads: lines wait until the main thread delivers them, in order, and never
// reach a sink on another thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

// Keeps each line with the thread that delivered it.
class ThreadNotingSink : public LogSink {
  public:
    ThreadNotingSink() { Log::AddSink(this); }
    ~ThreadNotingSink() override { Log::RemoveSink(this); }
    void Write(LogLevel, std::string_view text) override {
        lines.emplace_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
};

void LogFromWorkers(int workers, int linesEach) {
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([w, linesEach] {
            for (int i = 0; i < linesEach; ++i) Log::Info("w", w, " ", i);
        });
    }
    for (std::thread& t : threads) t.join();
}

TEST(LogTest, LinesFromOtherThreadsReachTheSinksOnTheMainThreadInOrder) {
    ThreadNotingSink sink;
    Log::Info("main 1");
    ASSERT_THAT(sink.lines, ElementsAre("main 1"));  // the main thread's lines go out at once

    constexpr int kWorkers = 4, kLines = 200;
    LogFromWorkers(kWorkers, kLines);
    EXPECT_EQ(sink.lines.size(), 1u);  // nothing was delivered on a worker
    Log::Info("main 2");               // the next main-thread line goes after everything queued
    ASSERT_EQ(sink.lines.size(), 2u + kWorkers * kLines);
    EXPECT_EQ(sink.lines.back(), "main 2");
    std::vector<int> next(kWorkers, 0);
    for (size_t i = 1; i + 1 < sink.lines.size(); ++i) {
        int w = -1, n = -1;
        ASSERT_EQ(std::sscanf(sink.lines[i].c_str(), "w%d %d", &w, &n), 2) << sink.lines[i];
        ASSERT_TRUE(w >= 0 && w < kWorkers);
        EXPECT_EQ(n, next[static_cast<size_t>(w)]++) << "worker " << w << " out of order";
    }
    for (std::thread::id id : sink.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Notes how many lines had arrived when the frame handed back finished work.
class CompletionWatch : public EngineService {
  public:
    explicit CompletionWatch(const ThreadNotingSink& sink) : sink_(sink) {}
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Completions, 10,
                   [this](const TimeState&) { seen.push_back(sink_.lines.size()); });
    }
    std::vector<size_t> seen;

  private:
    const ThreadNotingSink& sink_;
};

TEST(LogTest, TheFrameDeliversWorkerLinesBeforeCompletionsAndTheEngineAtShutdown) {
    ThreadNotingSink sink;
    {
        Engine engine;
        auto& watch = engine.AddService<CompletionWatch>(sink);
        LogFromWorkers(1, 3);
        engine.RunFrame(0.02f);
        EXPECT_THAT(watch.seen, ElementsAre(3u));  // a result is never seen before its log lines
        LogFromWorkers(1, 2);
    }
    EXPECT_THAT(sink.lines, ElementsAre("w0 0", "w0 1", "w0 2", "w0 0", "w0 1"));
}

}  // namespace
}  // namespace hc::test
