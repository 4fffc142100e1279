#!/usr/bin/env bash
# Imports the list sample into a fresh archive, opens it in Sorvane on a virtual display,
# searches the whole messages for two words, opens the first topic found with F3 and saves the
# window, the message's hits highlighted, as docs/found-hits.png. Build first (./test.sh or
# ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source scripts/common.sh
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
work="$SORVANE_BUILD/pictures"
archive="$work/found-hits"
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
# Maximized (the system menu's Maximize), for a taller viewer.
xdotool key alt+space
sleep 1
xdotool key x
sleep 2
info="$(xwininfo -id "$window")"
X="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
Y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
WIDTH="$(awk '/Width:/ {print $2}' <<<"$info")"
HEIGHT="$(awk '/Height:/ {print $2}' <<<"$info")"
# The query box has the focus at the start; Enter searches, F3 opens the first topic found at
# its first hit.
xdotool type --delay 20 "multicast batman-adv"
xdotool key Return
sleep 3
xdotool key F3
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/found-hits.png
echo "docs/found-hits.png written"
