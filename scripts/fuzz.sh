#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a while (seconds, default 30) on
# a copy of its seed corpus (fuzz/corpus/<harness>/), one harness per core at a time. A crash or
# sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=$(nproc)

harnesses=()
for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done

# Unity batches: the harnesses link the game libraries, which would otherwise be compiled file by
# file with clang just for them.
cmake --preset fuzz -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 > /dev/null
cmake --build build/fuzz -j "$jobs" --target "${harnesses[@]}"

fuzz_one() {
  local name=$1 work
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name"/. "$work"/
  echo "fuzzing $name for ${seconds}s"
  if ! "build/fuzz/fuzz/$name" -max_total_time="$seconds" "$work" > "build/fuzz/$name.log" 2>&1; then
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
}

declare -A running=()
failed=()
# Waits for one harness to end and notes it if it failed.
reap_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  ((status == 0)) || failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for name in "${harnesses[@]}"; do
  while ((${#running[@]} >= jobs)); do reap_one; done
  fuzz_one "$name" &
  running[$!]=$name
done
while ((${#running[@]} > 0)); do reap_one; done

for name in "${failed[@]}"; do
  tail -n 40 "build/fuzz/$name.log"
  echo "fuzzer $name found a failure" >&2
done
((${#failed[@]} == 0))
