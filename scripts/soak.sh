#!/usr/bin/env bash
# Ten minutes of "GamePlay" headless with the default population and a scripted player who walks,
# punches and fires; fails when a person falls through the world, stands stuck for more than 10 s,
# loses its pose to NaN, or the live count passes the cap. Not part of the test command (it takes a
# few minutes). Pass --quick for a 20 s check.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${HC_SOAK_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target hc_soak
"$build/bench/soak/hc_soak" "$@"
