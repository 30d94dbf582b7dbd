/*
 * Chooses the full or quick length from the environment, then lets the command line override it,
 * and refuses arguments it cannot read.
 */
#include "bench/support/RunLength.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hc::bench {

namespace {
bool ParseCount(const char* text, int& out) {
    const std::string_view s(text);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be a number: "12x" stops early and "-3" is negative, so both fail and
    // leave out unchanged.
    if (error != std::errc() || end != s.data() + s.size() || value < 0) return false;
    out = value;
    return true;
}
}  // namespace

bool ParseRunLength(int argc, char** argv, RunLength full, RunLength quick, RunLength& out) {
    const char* env = std::getenv("HC_BENCH_QUICK");
    quick.quick = true;
    out = env && std::string_view(env) == "1" ? quick : full;
    // -1 means not given, so an explicit 0 warm-up still counts. Both are applied after the loop,
    // so "--frames 10 --quick" measures 10 frames whichever option comes first.
    int warmup = -1, frames = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--quick") {
            // Replaces both lengths at once.
            out = quick;
        } else if ((a == "--warmup" || a == "--frames") && i + 1 < argc) {
            // Steps i onto the value, which the message below then prints.
            if (!ParseCount(argv[++i], a == "--warmup" ? warmup : frames)) {
                std::fprintf(stderr, "%.*s needs a count, not \"%s\"\n", static_cast<int>(a.size()), a.data(),
                             argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "unknown option \"%s\" (options: --quick, --warmup N, --frames N)\n",
                         argv[i]);
            return false;
        }
    }
    if (warmup >= 0) out.warmupFrames = warmup;
    if (frames >= 0) out.measuredFrames = frames;
    if (out.measuredFrames < 1) {
        std::fprintf(stderr, "at least one measured frame is needed\n");
        return false;
    }
    return true;
}

}  // namespace hc::bench
