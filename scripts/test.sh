#!/usr/bin/env bash
# Builds everything and runs every test: unit and integration tests, the windowed screenshot
# check under Xvfb, the sanitizer build, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
# A clean build here compiles everything once: unity batches parse the heavy headers once per
# batch instead of once per file (developers' incremental builds keep the presets' plain mode).
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)

cmake --preset default "${unity[@]}"
cmake --build build/default -j "$jobs"
ctest --test-dir build/default --output-on-failure -j "$jobs"
bash scripts/screenshot-check.sh build/default

cmake --preset asan "${unity[@]}"
cmake --build build/asan -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

bash scripts/fuzz.sh "${HC_FUZZ_SECONDS:-30}"
