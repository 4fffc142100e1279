#!/usr/bin/env bash
# Imports the list sample into a fresh archive, opens it in Sorvane on a virtual display, lists
# forum 1, shows its first message and saves the window as docs/imported-list.png, and by
# thread as docs/thread-view.png. Then imports
# an mbox of about 100 MB (copies of the sample, tests/bench/make_import_bench_mbox.py) through
# "Import mail..." (Ctrl+I, then Files... and the open dialog) and saves the window with the
# import's progress dialog as docs/import-progress.png. Build first (./test.sh or ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source tests/win/showcase/sorvane_picture.sh
archive="$work/archive"
picture_archive "$archive"
mbox="$work/batman-copies.mbox"
[ -f "$mbox" ] || python3 tests/bench/make_import_bench_mbox.py "$mbox" 100 >/dev/null
picture_start_sorvane "$archive"
read -r X Y WIDTH HEIGHT < <(picture_geometry "$window")
# The first forum and the topic list's second row, in the window at its default size (96 DPI).
xdotool mousemove "$((X + 60))" "$((Y + 37))" click 1
sleep 2
xdotool mousemove "$((X + 280))" "$((Y + 113))" click 1
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/imported-list.png
echo "docs/imported-list.png written"

# The same list by thread (F7), a reply selected; F7 again leaves the list as it was.
xdotool key F7
sleep 2
xdotool mousemove "$((X + 280))" "$((Y + 141))" click 1
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/thread-view.png
echo "docs/thread-view.png written"
xdotool key F7
sleep 1

xdotool key ctrl+i
dialog="$(timeout 30 xdotool search --sync --name '^Import mail$' | head -n1)"
sleep 1
read -r DX DY _ _ < <(picture_geometry "$dialog")
# Dialog units of the 8-point dialog font are 6 x 13 pixels (a quarter and an eighth of them);
# the client area starts below the caption. Files... is at 5, 59 (50 x 15).
left=$((DX + 3))
top=$((DY + 22))
xdotool mousemove "$((left + 45))" "$((top + 108))" click 1
timeout 30 xdotool search --sync --name '^Import mail: mbox files' >/dev/null
sleep 1
xdotool type --delay 20 "$("$WINELOADER" winepath -w "$mbox" 2>/dev/null | tr -d '\r')"
xdotool key Return
sleep 2
# A shorter name than the list's description (Name: at 48, 97), then Import (150, 128).
xdotool mousemove "$((left + 227))" "$((top + 167))" click 1
xdotool key End shift+Home
xdotool type --delay 20 "B.A.T.M.A.N. copies"
xdotool mousemove "$((left + 262))" "$((top + 220))" click 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/import-progress.png
echo "docs/import-progress.png written"
