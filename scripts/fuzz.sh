#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a while (seconds, default 30) on
# a copy of its seed corpus (fuzz/corpus/<harness>/). A crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

harnesses=()
for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done

cmake --preset fuzz > /dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${harnesses[@]}"

for name in "${harnesses[@]}"; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name"/. "$work"/
  echo "fuzzing $name for ${seconds}s"
  if ! "build/fuzz/fuzz/$name" -max_total_time="$seconds" "$work" > "build/fuzz/$name.log" 2>&1; then
    tail -n 40 "build/fuzz/$name.log"
    echo "fuzzer $name found a failure" >&2
    exit 1
  fi
  rm -rf "$work"
done
