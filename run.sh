#!/usr/bin/env bash
# Builds the game and runs it on the data folder given, or, without one, on
# the sample world (written to build/sample-world; settings and saves kept).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEDRAN_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
if [ $# -ge 1 ]; then
  data=$1
else
  data="$here/build/sample-world"
  "$here/build/release/hedran_sample_world" "$data"
fi
cd "$data"
exec "$here/build/release/hedran"
