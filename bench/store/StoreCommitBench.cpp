// The cost of a frame's commit to the save: the four keys a purchase writes ("coins",
// "PurchasedItem", "Guns", "Ammo") committed as one transaction, against the same four writes
// each committed on its own, as the store did before it committed once per frame. The save lives
// in a fresh folder under the current directory (or $HC_BENCH_STORE_DIR), so the figure is the
// fsync cost of the disk the game would save to.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

#include "bench/support/Median.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

class BenchSave {
  public:
    BenchSave() {
        const char* base = std::getenv("HC_BENCH_STORE_DIR");
        std::string pattern = (fs::path(base != nullptr ? base : ".") / "hc-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        StoreOpenError error;
        store_ = SqliteStore::Open((folder_ / "prefs.db").string(), error);
        if (store_ == nullptr) {
            std::fprintf(stderr, "cannot open the save: %s\n", error.text.c_str());
            std::exit(1);
        }
    }
    ~BenchSave() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

    const fs::path& Folder() const { return folder_; }

    // One purchase; `commitEach` commits after every key.
    bool Purchase(int n, bool commitEach) {
        bool ok = true;
        const auto commit = [&] { ok = store_->Commit() && ok; };
        store_->SetInt("coins", 10000 - n);
        if (commitEach) commit();
        store_->SetString("PurchasedItem", n % 2 ? "AQAAAAADAAAA" : "AQAAAAA=");
        if (commitEach) commit();
        store_->SetInt("Guns", n % 4);
        if (commitEach) commit();
        store_->SetInt("Ammo", n % 97);
        commit();
        return ok;
    }

  private:
    fs::path folder_;
    std::unique_ptr<SqliteStore> store_;
};

BenchSave& Shared() {
    static BenchSave save;
    return save;
}

void BM_FrameCommit(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const bool ok = Shared().Purchase(++n, false);
        benchmark::DoNotOptimize(std::as_const(ok));
    }
}

void BM_CommitPerKey(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const bool ok = Shared().Purchase(++n, true);
        benchmark::DoNotOptimize(std::as_const(ok));
    }
}

BENCHMARK(BM_FrameCommit)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CommitPerKey)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The two ways alternate, so load from other processes falls on both alike.
std::pair<double, double> PairedMedians(int pairs) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameUs, perKeyUs;
    for (int i = 0; i < pairs; ++i) {
        const auto t0 = Clock::now();
        bool ok = Shared().Purchase(2 * i, false);
        const auto t1 = Clock::now();
        ok = Shared().Purchase(2 * i + 1, true) && ok;
        const auto t2 = Clock::now();
        if (!ok) std::fprintf(stderr, "a commit failed\n");
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        perKeyUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    return {bench::Median(frameUs), bench::Median(perKeyUs)};
}

}  // namespace
}  // namespace hc

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr int kPairs = 300;
    const auto [frameUs, perKeyUs] = hc::PairedMedians(kPairs);
    std::printf(
        "save in %s; paired purchases: one commit %.1f us, a commit per key %.1f us (medians of %d pairs)\n",
        hc::Shared().Folder().c_str(), frameUs, perKeyUs, kPairs);
    std::printf("ratio store_frame_commit_vs_per_key %.3f\n", frameUs / perKeyUs);
    std::printf("figure store_frame_commit_us %.1f us\n", frameUs);
    return 0;
}
