#!/usr/bin/env bash
# Fuzzes the data loaders with clang's libFuzzer and the sanitizers.
#   fuzz/run.sh [seconds] [target...]
# runs each target (all of fuzz/targets without names) for the given seconds
# (60 without a number). See fuzz/README.md.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
"$root/tools/install-deps.sh" --fuzz

seconds=60
if [ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEDRAN_FUZZ=ON \
  -DHEDRAN_GAME=OFF -DHEDRAN_TESTS=OFF >/dev/null
cmake --build "$build" --target hedran_sample_world $(printf 'fuzz_%s ' "${targets[@]}")

# The sample world (the save slot's target plays on it) is written once for
# every target, not by each at its start; a folder of this run's own, so
# that runs side by side do not write over each other's.
export HEDRAN_TEST_SAMPLE_WORLD
HEDRAN_TEST_SAMPLE_WORLD=$(mktemp -d /tmp/hedran-fuzz-world-XXXXXX)
trap 'rm -rf "$HEDRAN_TEST_SAMPLE_WORLD"' EXIT
"$build/hedran_sample_world" "$HEDRAN_TEST_SAMPLE_WORLD" >/dev/null

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  # The working corpus starts from the seeds and the inputs kept in the
  # repository, and grows with what the fuzzer finds.
  if [ -z "$(ls -A "$corpus")" ]; then
    HEDRAN_FUZZ_WRITE_SEEDS="$corpus" "$build/fuzz_$target"
  fi
  for kept in "$here/corpus/$target" "$here/regressions/$target"; do
    [ -d "$kept" ] && cp -n "$kept"/* "$corpus"/ 2>/dev/null || true
  done
  echo "== $target: $seconds s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" 2>"$build/$target.log"; then
    failed+=("$target")
    echo "   FAILED: see $build/$target.log; the input is in $artifacts/"
  fi
  # How many inputs ran, how many a second, and what the corpus gained.
  grep -E 'stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$build/$target.log" |
    sed 's/^/   /' || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}. Fix the loader, then keep each input in fuzz/regressions/<target>/."
  exit 1
fi
