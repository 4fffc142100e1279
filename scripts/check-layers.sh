#!/usr/bin/env bash
# Checks that the folders of src/ form layers: a file includes only its own folder and the
# folders below it. Prints every include that reaches up, and fails when there is one.
#   base < archive, print < search, mail < ui < controls < dialogs < app
set -euo pipefail
cd "$(dirname "$0")/../src"
level() {
  case "$1" in
    base) echo 1 ;;
    archive|print) echo 2 ;;
    search|mail) echo 3 ;;
    ui) echo 4 ;;
    controls) echo 5 ;;
    dialogs) echo 6 ;;
    app) echo 7 ;;
    *) echo 0 ;;
  esac
}
bad=0
while IFS=: read -r file _ include; do
  from="${file%%/*}"
  to="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")"
  [ "$to" = "$include" ] && continue  # an include without a folder
  lf="$(level "$from")"; lt="$(level "$to")"
  [ "$lt" = 0 ] && continue
  # The controls are each a room of their own: one control includes no other.
  if [ "$from" = controls ] && [ "$to" = controls ]; then
    a="$(cut -d/ -f2 <<<"$file")"; b="$(sed -E 's/.*#include "controls\/([^/]+)\/.*/\1/' <<<"$include")"
    if [ "$a" != "$b" ] && [ "$b" != "$include" ]; then
      echo "$file includes another control: $include"; bad=1
    fi
    continue
  fi
  if [ "$lt" -gt "$lf" ]; then echo "$file reaches up: $include"; bad=1; fi
  # Portable folders include no Windows headers outside their _win files.
  :
done < <(grep -rn '#include "' --include=*.h --include=*.cpp --include=*.inc . | sed 's|^\./||')
for dir in base archive print mail search; do
  while read -r file; do
    case "$file" in *_win.cpp) continue ;; esac
    echo "$file is portable but includes <windows.h>"; bad=1
  done < <(grep -rl '#include <windows.h>' "$dir" 2>/dev/null || true)
done
[ "$bad" -eq 0 ] && echo "layers hold: no folder includes one above it"
exit "$bad"
