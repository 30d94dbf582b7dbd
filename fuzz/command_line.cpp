// The command line is outside input: the fuzz bytes, split at each NUL, are the arguments after
// the program's name. Parsing never crashes; it runs with values in range, stops with help (0), or
// refuses with exit code 2 and one short line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "platform/ads/AdSteering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    if (size == 0) args.clear();
    hc::RunOptions options;
    std::ostringstream out, err;
    const std::optional<int> exit = hc::ParseRunOptions(args, options, out, err);
    hc::AdBehaviour::ResetAll();
    const std::string message = err.str();
    if (!exit) {
        if (!message.empty()) std::abort();
        if (options.frames && (*options.frames < 1 || *options.frames > 1'000'000'000)) std::abort();
        if (options.seconds && !(*options.seconds > 0 && *options.seconds <= 1e9)) std::abort();
        if (!(options.dt >= 0.001f && options.dt <= 0.333f)) std::abort();
    } else if (*exit == 2) {
        if (message.size() > 400 || message.find('\n') != message.size() - 1) std::abort();
    } else if (*exit != 0 || out.str().empty()) {
        std::abort();
    }
    return 0;
}
