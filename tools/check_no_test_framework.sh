#!/usr/bin/env bash
# Fails when a library of fixtures or of the sample world refers to
# GoogleTest. The sample world's writer, the benchmarks and the fuzz targets
# link them without the test framework; test bases and checks that fail a
# running test belong in tests/support/harness.
set -euo pipefail
library=$1
uses=$(nm -C --undefined-only "$library" | awk '/testing::/ { $1 = ""; print }' | sort -u)
if [ -n "$uses" ]; then
  echo "$library refers to GoogleTest (move that code to tests/support/harness):"
  echo "$uses"
  exit 1
fi
