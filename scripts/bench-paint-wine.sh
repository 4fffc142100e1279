#!/usr/bin/env bash
# Times the viewer's paint under Wine on a message of about 1 MB, plain and with highlighted
# hits (tests/bench/win/paint_bench_win.cpp). Not a test: it prints its figures.
#
#   scripts/bench-paint-wine.sh [REPEAT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

repeat="${1:-50}"
sorvane_install_deps
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
echo "bench-paint-wine.sh: $arch build ($SORVANE_ARCHS_NOTE)"
cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/$arch" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$(sorvane_toolchain "$arch")" >/dev/null
cmake --build "$SORVANE_BUILD/$arch" -j "$SORVANE_JOBS" --target sorvane_paint_bench >/dev/null
bench_exe="$SORVANE_BUILD/$arch/tests/bench/win/sorvane_paint_bench.exe"

sorvane_start_bench_wine
echo -e "case\tbest ms\tmedian ms"
"$WINELOADER" "$bench_exe" --repeat "$repeat" 2>/dev/null | tr -d '\r'
