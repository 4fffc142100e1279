#!/usr/bin/env bash
# Imports the list sample into a fresh archive, opens it in Sorvane on a virtual display,
# searches the whole messages for two words, opens the first topic found with F3 and saves the
# window, the message's hits highlighted, as docs/found-hits.png. Build first (./test.sh or
# ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source tests/win/showcase/sorvane_picture.sh
archive="$work/found-hits"
picture_archive "$archive"
picture_start_sorvane "$archive"
# Maximized (the system menu's Maximize), for a taller viewer.
xdotool key alt+space
sleep 1
xdotool key x
sleep 2
read -r X Y WIDTH HEIGHT < <(picture_geometry "$window")
# The query box has the focus at the start; Enter searches, F3 opens the first topic found at
# its first hit.
xdotool type --delay 20 "multicast batman-adv"
xdotool key Return
sleep 3
xdotool key F3
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/found-hits.png
echo "docs/found-hits.png written"
