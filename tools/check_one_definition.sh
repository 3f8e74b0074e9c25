#!/usr/bin/env bash
# Fails when a function or variable is defined in two objects of the game
# library. A static library links whichever definition the linker meets
# first, so a temporary body left beside the real one would go unnoticed.
set -euo pipefail
library=$1
duplicates=$(nm -C --defined-only "$library" | awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; print }' | sort | uniq -d)
if [ -n "$duplicates" ]; then
  echo "Defined more than once in $library:"
  echo "$duplicates"
  exit 1
fi
