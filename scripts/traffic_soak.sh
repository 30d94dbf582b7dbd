#!/usr/bin/env bash
# Ten minutes of "GamePlay" headless with 50 traffic cars driving the whole city; reports cars off the
# roads, fallen through, NaN poses, overturned and stuck in each other. Not part of the test command
# (it takes a few minutes). Pass --quick for a 30 s check.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${HC_SOAK_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target hc_traffic_soak
"$build/bench/traffic/hc_traffic_soak" "$@"
