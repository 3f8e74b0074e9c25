#!/usr/bin/env bash
# Builds everything in Debug with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test binary whole, its tests in a shuffled
# order, as many binaries at once as there are processors (HEDRAN_TEST_JOBS=<n>
# for fewer). The order's seed is printed; to run the same order again:
# HEDRAN_TEST_SEED=<seed> ./test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEDRAN_SANITIZE=ON -DHEDRAN_WERROR=ON \
  -DHEDRAN_BENCH=ON >/dev/null
cmake --build "$build"
cd "$build"

seed=${HEDRAN_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "Tests run in shuffled order, seed $seed (HEDRAN_TEST_SEED=$seed ./test.sh repeats it)"

# The sample world is written once here; every binary copies it instead of
# drawing it again.
export HEDRAN_TEST_SAMPLE_WORLD="$build/test-sample-world"
rm -rf "$HEDRAN_TEST_SAMPLE_WORLD"
./hedran_sample_world "$HEDRAN_TEST_SAMPLE_WORLD" >/dev/null

logs="$build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
binaries=()
for binary in test_*; do
  [ -f "$binary" ] && [ -x "$binary" ] && binaries+=("$binary")
done
# The binaries that took longest the last time start first, so that the run
# does not end waiting for a long one started last; one never timed counts as
# the longest.
durations="$build/test-durations"
longest_first() {
  local binary seconds
  for binary in "$@"; do
    seconds=$(awk -v b="$binary" '$1 == b { print $2 }' "$durations" 2>/dev/null || true)
    echo "${seconds:-999999} $binary"
  done | sort -k1,1nr -k2 | cut -d' ' -f2
}

# One binary, whole; a binary that hangs is stopped after 20 minutes.
run_binary() {
  local binary=$1 seed=$2 logs=$3 start status
  start=$(date +%s)
  status=0
  # What SDL and the system's drivers keep to the end of the process is theirs.
  if [ "$binary" = test_platform_sdl ]; then
    export LSAN_OPTIONS=suppressions="$sdl_leak_suppressions"
  fi
  timeout 1200 "./$binary" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$binary.log" 2>&1 || status=$?
  echo "$binary $(( $(date +%s) - start ))" >>"$logs/durations"
  if [ "$status" -eq 0 ]; then
    echo "passed  $binary ($(( $(date +%s) - start )) s)"
  else
    if [ "$status" -eq 124 ]; then echo "FAILED  $binary (stopped after 20 minutes)"
    else echo "FAILED  $binary (status $status, $(( $(date +%s) - start )) s)"; fi
    touch "$logs/$binary.failed"
  fi
}
export sdl_leak_suppressions="$here/tests/platform_sdl/leak_suppressions.txt"
export -f run_binary
longest_first "${binaries[@]}" | xargs -P "${HEDRAN_TEST_JOBS:-$(nproc)}" -I{} bash -c 'run_binary "$@"' _ {} "$seed" "$logs"
cp "$logs/durations" "$durations"

status=0
if ! "$here/tools/check_one_definition.sh" libhedran_core.a; then status=1; fi
if ! "$here/tools/check_layers.sh" "$here"; then status=1; fi
if ! "$here/tools/check_layer_links.sh" .; then status=1; fi
for fixtures in libhedran_fixtures.a libhedran_sample.a libhedran_sample_runs.a libhedran_video_fixtures.a; do
  if ! "$here/tools/check_no_test_framework.sh" "$fixtures"; then status=1; fi
done
for binary in "${binaries[@]}"; do
  if [ -e "$logs/$binary.failed" ]; then
    echo
    echo "==================== $binary (seed $seed) ===================="
    cat "$logs/$binary.log"
    status=1
  fi
done
if [ "$status" -eq 0 ]; then echo "All tests passed (seed $seed)."; else echo "Tests failed (seed $seed)."; fi
exit "$status"
