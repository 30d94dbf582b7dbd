// What a scenario script costs per frame: a short script against a long one that applies the
// same lines in the measured frames and holds 399,000 more for later. Both should cost the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/ScriptPlayer.h"

#include "bench/support/Median.h"

namespace hc {
namespace {

constexpr int kFrames = 3000;
constexpr double kDt = 1.0 / 60;

struct CountingActions final : ScriptActions {
    long calls = 0;
    void Key(const std::string&, bool) override { ++calls; }
    void Axis(const std::string&, float) override { ++calls; }
    void TouchButton(const std::string&, bool) override { ++calls; }
    void TouchAxis(const std::string&, float) override { ++calls; }
    void PressUi(const std::string&) override { ++calls; }
    void Set(const std::string&, const ScriptLine&) override { ++calls; }
    void Prefs(const ScriptLine&) override { ++calls; }
    void Ad(const AdSteering&) override { ++calls; }
    void Probe(const std::string&) override { ++calls; }
    void Place(const std::string&, const Vector3&) override { ++calls; }
    void Quit() override { ++calls; }
};

// 1,000 axis lines over the measured frames, then `extra` lines due long after them.
std::vector<ScriptLine> Lines(int extra) {
    std::vector<ScriptLine> lines;
    auto add = [&](double t) {
        ScriptLine line;
        line.lineNumber = static_cast<int>(lines.size()) + 1;
        line.t = t;
        line.verb = ScriptVerb::Axis;
        line.name = "Horizontal";
        line.value = 1;
        lines.push_back(std::move(line));
    };
    for (int i = 0; i < 1000; ++i) add(i * kFrames * kDt / 1000);
    for (int i = 0; i < extra; ++i) add(1e5 + i);
    return lines;
}

// Microseconds for the measured frames of one fresh player.
double PlayFrames(const std::vector<ScriptLine>& lines) {
    CountingActions actions;
    ScriptPlayer player(lines, actions);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 1; f <= kFrames; ++f) player.ApplyDue(static_cast<std::uint64_t>(f), f * kDt);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::as_const(actions.calls));
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_ScriptFrames(benchmark::State& state) {
    const std::vector<ScriptLine> lines = Lines(static_cast<int>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(PlayFrames(lines) / 1e6);
}
BENCHMARK(BM_ScriptFrames)->Arg(0)->Arg(399000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hc

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternate the two so load from other processes falls on both alike.
    const auto shortScript = hc::Lines(0), longScript = hc::Lines(399000);
    std::vector<double> shortUs, longUs;
    for (int i = 0; i < 15; ++i) {
        shortUs.push_back(hc::PlayFrames(shortScript));
        longUs.push_back(hc::PlayFrames(longScript));
    }
    const double shortMedian = hc::bench::Median(shortUs), longMedian = hc::bench::Median(longUs);
    std::printf("ratio script_frames_400k_vs_1k %.3f\n", longMedian / shortMedian);
    std::printf("figure script_3000_frames_400k_lines %.1f us\n", longMedian);
    return 0;
}
