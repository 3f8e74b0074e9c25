#!/usr/bin/env bash
# Fails when compiled game code uses a function or variable defined in a layer
# above its own, which the include check cannot see (a declaration written in
# a lower folder for a definition in a higher one). Reads the objects of the
# game's library in a build folder:
#   tools/check_layer_links.sh <build folder>
# The one way up is the rules' post to the interface, post_interface_event.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
objects=$(cd "$1" && pwd)/CMakeFiles/hedran_core.dir/src
[ -d "$objects" ] || { echo "no game objects in $objects: build first"; exit 1; }
allowed_up=_Z20post_interface_eventRK15interface_event

# The objects of the sources there are now: a build folder keeps the object
# of a source that has moved away.
current_objects() {
  local object source
  while IFS= read -r object; do
    source=${object#"$objects"/}
    [ -f "$top/src/${source%.o}" ] && echo "$object"
  done < <(find "$objects" -name '*.o' | sort)
}

# One line per symbol: the folder of the object, D (defined strongly) or U
# (used), the symbol, the object.
listing() {
  mapfile -t files < <(current_objects)
  nm -A --defined-only "${files[@]}" | awk '$2 ~ /^[TDBR]$/ { print $1, "D", $3 }'
  nm -A --undefined-only "${files[@]}" | awk '{ print $1, "U", $NF }'
}

faults=$(listing | awk -v root="$objects/" -v allowed="$allowed_up" '
  function level(folder) {
    if (folder == "base" || folder == "platform") return 0
    if (folder == "gfx") return 1
    if (folder == "data") return 2
    if (folder == "sound") return 3
    if (folder ~ /^(world|units|items|script|village)$/) return 4
    if (folder == "view" || folder == "ui") return 5
    return 6
  }
  {
    object = $1
    sub(/:.*$/, "", object)   # nm -A names the object before a colon
    folder = substr(object, length(root) + 1)
    sub(/\/.*$/, "", folder)
  }
  $2 == "D" { defined_in[$3] = folder; next }
  { used[++n] = folder " U " $3 " " object }
  END {
    for (i = 1; i <= n; ++i) {
      split(used[i], f, " ")
      if (!(f[3] in defined_in) || f[3] == allowed) continue
      if (level(defined_in[f[3]]) > level(f[1]))
        print f[4] ": uses " f[3] ", defined in " defined_in[f[3]] "/ above " f[1] "/"
    }
  }' | sort -u)

if [ -n "$faults" ]; then
  printf '%s\n' "$faults" | c++filt
  exit 1
fi
