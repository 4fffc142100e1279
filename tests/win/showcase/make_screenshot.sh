#!/usr/bin/env bash
# Runs controls_showcase under Wine on a virtual display of its own and saves its window as
# docs/controls.png. Build first (./test.sh or sorvane_build).
set -euo pipefail
cd "$(dirname "$0")/../../.."
source scripts/common.sh
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
trap 'sorvane_stop_wine test "$arch"; sorvane_stop_xvfb' EXIT
sorvane_start_xvfb
sorvane_ensure_prefix test "$arch"
sorvane_wine_env test "$arch"
out="$SORVANE_BUILD/controls.bmp"
"$WINELOADER" "$SORVANE_BUILD/$arch/tests/win/showcase/controls_showcase.exe" "$("$WINELOADER" winepath -w "$out")" \
  >/dev/null 2>&1 </dev/null
# The fourth byte of each pixel is no alpha: drop it.
convert "$out" -alpha off docs/controls.png
echo "docs/controls.png written"
