#!/usr/bin/env bash
# Runs editor_showcase under Wine on a virtual display of its own and captures its window as
# docs/editor.png. Build first (./test.sh or sorvane_build).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source scripts/common.sh
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
trap 'sorvane_stop_wine test "$arch"; sorvane_stop_xvfb' EXIT
sorvane_start_xvfb
sorvane_ensure_prefix test "$arch"
sorvane_warm_wine test "$arch"
sorvane_wine_env test "$arch"
"$WINELOADER" "$SORVANE_BUILD/$arch/tests/win/edit/editor_showcase.exe" >/dev/null 2>&1 </dev/null &
showcase=$!
sleep 2.5
import -window root -crop 560x300+0+0 +repage docs/editor.png
wait "$showcase"
echo "docs/editor.png written"
