#!/usr/bin/env bash
# Builds the game and runs it on the data folder given, or, without one, on
# the sample world (written to build/sample-world; settings and saves kept).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# A folder that is not there, or cannot be entered, is said in the game's own
# words for a start that failed, before anything is installed or built.
if [ $# -ge 1 ] && ! data=$(CDPATH= cd -- "$1" 2>/dev/null && pwd); then
  if [ -d "$1" ]; then
    echo "The game could not start: the data folder $1 cannot be entered." >&2
  else
    echo "The game could not start: there is no data folder $1." >&2
  fi
  exit 1
fi
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEDRAN_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
if [ $# -eq 0 ]; then
  data="$here/build/sample-world"
  "$here/build/release/hedran_sample_world" "$data"
fi
cd "$data"
exec "$here/build/release/hedran"
