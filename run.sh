#!/usr/bin/env bash
# Builds the game and runs it in the data folder given (default: the working folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEDRAN_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
data=${1:-.}
cd "$data"
exec "$here/build/release/hedran"
