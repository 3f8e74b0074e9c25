#!/usr/bin/env bash
# Fails when a file of src/ includes from a layer above its own. The folders
# stand in layers, lowest first:
#   base, platform | gfx | data | sound | world, units, items, script, village
#   | view, ui | shell
# A folder includes only from its own layer or below; the game's program
# (src/main_linux.cpp) stands with the shell.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files 'src/*.h' 'src/*.cpp' 'src/*.inc')
else
  files=$(find src -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sort)
fi

# One pass over every file, printing every fault.
# shellcheck disable=SC2086
faults=$(awk '
  function level(folder) {
    if (folder == "base" || folder == "platform") return 0
    if (folder == "gfx") return 1
    if (folder == "data") return 2
    if (folder == "sound") return 3
    if (folder ~ /^(world|units|items|script|village)$/) return 4
    if (folder == "view" || folder == "ui") return 5
    if (folder == "shell") return 6
    return -1
  }
  FNR == 1 {
    split(FILENAME, parts, "/")
    folder = FILENAME == "src/main_linux.cpp" ? "shell" : parts[2]
    from = level(folder)
    if (from < 0)
      print FILENAME ": src/" folder "/ has no layer: place it in tools/check_layers.sh"
  }
  from >= 0 && /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    if (target ~ /^\.\.\// || target ~ /\/\.\.\// || target ~ /^(support|sample|tests)\//) {
      print FILENAME ":" FNR ": includes \"" target "\": the game includes nothing outside src/"
      next
    }
    n = index(target, "/")
    if (n == 0) next
    to_folder = substr(target, 1, n - 1)
    to = level(to_folder)
    if (to <= from) next
    print FILENAME ":" FNR ": includes \"" target "\": " to_folder " stands above " folder
  }
' $files)

if [ -n "$faults" ]; then
  printf '%s\n' "$faults"
  exit 1
fi
