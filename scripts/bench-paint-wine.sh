#!/usr/bin/env bash
# Times the viewer's paint under Wine on a message of about 1 MB, plain and with highlighted
# hits (tests/bench/win/paint_bench_win.cpp). Not a test: it prints its figures.
#
#   scripts/bench-paint-wine.sh [REPEAT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

repeat="${1:-50}"
sorvane_build_wine_bench bench-paint-wine.sh sorvane_paint_bench

sorvane_start_bench_wine
echo -e "case\tbest ms\tmedian ms"
"$WINELOADER" "$bench_exe" --repeat "$repeat" 2>/dev/null | tr -d '\r'
