#!/usr/bin/env bash
# Imports the list sample into a fresh archive, opens it in Sorvane on a virtual display, lists
# forum 1, shows its first message and saves the window as docs/imported-list.png. Build first
# (./test.sh or ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source scripts/common.sh
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
archive="$SORVANE_BUILD/pictures/archive"
rm -rf "$archive"
mkdir -p "$archive"
"$SORVANE_BUILD/native/tools/sorvane_import/sorvane-import" --quiet --archive "$archive" \
  --forum 1 --name "B.A.T.M.A.N. developers" tests/data/mail/batman-700.mbox

trap 'sorvane_stop_wine run "$arch"; sorvane_stop_xvfb' EXIT
sorvane_start_xvfb
sorvane_ensure_prefix run "$arch"
sorvane_warm_wine run "$arch"
sorvane_wine_env run "$arch"
"$WINELOADER" 'C:\windows\system32\explorer.exe' /desktop=Sorvane,1024x768 \
  "$SORVANE_BUILD/$arch/bin/Sorvane.exe" "$("$WINELOADER" winepath -w "$archive")" \
  >/dev/null 2>&1 &
window="$(timeout 60 xdotool search --sync --name '^Sorvane 11' | head -n1)"
sleep 2
info="$(xwininfo -id "$window")"
X="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
Y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
WIDTH="$(awk '/Width:/ {print $2}' <<<"$info")"
HEIGHT="$(awk '/Height:/ {print $2}' <<<"$info")"
# The first forum and the topic list's second row, in the window at its default size (96 DPI).
xdotool mousemove "$((X + 60))" "$((Y + 37))" click 1
sleep 2
xdotool mousemove "$((X + 280))" "$((Y + 113))" click 1
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/imported-list.png
xdotool key --window "$window" Escape >/dev/null 2>&1 || true
echo "docs/imported-list.png written"
