#pragma once
// How many warm-up and measured frames a benchmark program runs. The full length is the one its
// figures are quoted at; a quick run (for checking that it works) is asked for on the command line,
//   --warmup N  --frames N  --quick
// or with HC_BENCH_QUICK=1 in the environment.
namespace hc::bench {

struct RunLength {
    int warmupFrames = 0;
    int measuredFrames = 0;
    bool quick = false;
};

// The full and quick lengths of the program; false (with a message on standard error) when an
// argument is not understood.
bool ParseRunLength(int argc, char** argv, RunLength full, RunLength quick, RunLength& out);

}  // namespace hc::bench
