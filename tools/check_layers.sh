#!/usr/bin/env bash
# Fails when a file of src/ includes from a layer above its own. The folders
# stand in layers, lowest first:
#   base, platform | gfx | data | sound | world, units, items, script, village
#   | view, ui | shell
# A folder includes only from its own layer or below; the game's program
# (src/main_linux.cpp) stands with the shell. Includes still waiting to be
# moved down are listed in tools/upward_includes.txt, a list that may only
# shrink: a listed include that is gone must leave the list too.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
allowed=tools/upward_includes.txt

level_of() {
  case $1 in
    base | platform) echo 0 ;;
    gfx) echo 1 ;;
    data) echo 2 ;;
    sound) echo 3 ;;
    world | units | items | script | village) echo 4 ;;
    view | ui) echo 5 ;;
    shell) echo 6 ;;
    *) echo -1 ;;
  esac
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files 'src/*.h' 'src/*.cpp' 'src/*.inc')
else
  files=$(find src -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sort)
fi

faults=()
found=()
for file in $files; do
  [ -f "$file" ] || continue
  folder=$(echo "$file" | cut -d/ -f2)
  case $file in src/main_linux.cpp) folder=shell ;; esac
  from=$(level_of "$folder")
  if [ "$from" -lt 0 ]; then
    faults+=("$file: src/$folder/ has no layer: place it in tools/check_layers.sh")
    continue
  fi
  while IFS=: read -r line text; do
    target=$(echo "$text" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/')
    case $target in
      ../* | */../* | support/* | sample/* | tests/*)
        faults+=("$file:$line: includes \"$target\": the game includes nothing outside src/")
        continue ;;
    esac
    to_folder=${target%%/*}
    [ "$to_folder" = "$target" ] && continue  # a file of the same folder
    to=$(level_of "$to_folder")
    [ "$to" -lt 0 ] && continue
    if [ "$to" -gt "$from" ]; then
      if grep -qxF "$file $target" "$allowed" 2>/dev/null; then
        found+=("$file $target")
      else
        faults+=("$file:$line: includes \"$target\": $to_folder stands above $folder")
      fi
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done

if [ -f "$allowed" ]; then
  while IFS= read -r entry; do
    [ -z "$entry" ] && continue
    case $entry in \#*) continue ;; esac
    printf '%s\n' "${found[@]:-}" | grep -qxF "$entry" ||
      faults+=("$allowed: \"$entry\" no longer includes upward: take it off the list")
  done <"$allowed"
fi

if [ ${#faults[@]} -gt 0 ]; then
  printf '%s\n' "${faults[@]}"
  exit 1
fi
