#!/usr/bin/env bash
# Traces every whole run of the test binaries in a build folder:
#   tools/trace_runs.sh <build folder> <trace folder>
# Each run of the sample world writes one line per message (the screen's
# hash, the random seed, the world's records, the sounds; see
# tests/support/run_trace.h) into the trace folder. The binaries run in their
# written order, not shuffled, so that two builds of the same tests write the
# same files: `diff -r` of two trace folders shows whether a change of the
# code left every run as it was.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
traces=$(cd "$2" && pwd)
world=$(mktemp -d /tmp/hedran-trace-world-XXXXXX)
trap 'rm -rf "$world"' EXIT
"$build/hedran_sample_world" "$world" >/dev/null
export HEDRAN_TEST_SAMPLE_WORLD=$world HEDRAN_TRACE_DIR=$traces
cd "$build"
ls test_* | grep -v '\.' | xargs -P "${HEDRAN_TEST_JOBS:-4}" -I{} sh -c './{} >"$HEDRAN_TRACE_DIR/{}.log" 2>&1 || echo "{} failed"'
rm -f "$traces"/*.log
echo "$(ls "$traces" | wc -l) runs traced in $traces"
