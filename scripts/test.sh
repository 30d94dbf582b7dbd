#!/usr/bin/env bash
# Builds everything and runs every test: unit and integration tests, the windowed screenshot
# check under Xvfb, the sanitizer build, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

cmake --preset default
cmake --build build/default -j "$jobs"
ctest --test-dir build/default --output-on-failure -j "$jobs"
bash scripts/screenshot-check.sh build/default

cmake --preset asan
cmake --build build/asan -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

bash scripts/fuzz.sh "${HC_FUZZ_SECONDS:-30}"
