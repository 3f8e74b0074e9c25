#!/usr/bin/env bash
# The long soak: builds the tests optimised and without sanitizers (their
# quarantine would make the resident memory grow) in build/soak, then plays
# the sample world for the given number of ticks (100000 by default) under
# the seeded random input of seed (1 by default), and prints the memory
# every 1,000 ticks and what the run did. Further seeds may follow:
#   tools/soak.sh [ticks] [seed ...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ticks=${1:-100000}
shift || true
seeds=("${@:-1}")
"$here/tools/install-deps.sh"
build="$here/build/soak"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEDRAN_GAME=OFF -DHEDRAN_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$build" --target test_shell hedran_sample_world
export HEDRAN_TEST_SAMPLE_WORLD="$build/soak-sample-world"
rm -rf "$HEDRAN_TEST_SAMPLE_WORLD"
"$build/hedran_sample_world" "$HEDRAN_TEST_SAMPLE_WORLD" >/dev/null
status=0
for seed in "${seeds[@]}"; do
  start=$(date +%s)
  HEDRAN_SOAK_TICKS="$ticks" HEDRAN_SOAK_SEED="$seed" "$build/test_shell" \
    --gtest_filter='Seeds/Soak.RandomPlayKeepsTheInvariantsAndTheMemoryFlat/0' || status=1
  echo "Seed $seed: $ticks ticks in $(( $(date +%s) - start )) s"
done
exit "$status"
