#!/usr/bin/env bash
# Times the importer under Wine as the program runs it on its worker thread: a whole import of
# an mbox of about MB megabytes (default 100, copies of the batman sample with their
# Message-IDs made unique, tests/bench/make_import_bench_mbox.py), then imports cancelled at a
# tenth, three tenths ... nine tenths of the file, with the time the worker took to stop after
# each cancel (tests/bench/win/import_bench_win.cpp). Not a test: it prints its figures.
#
#   scripts/bench-import-wine.sh [MB]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

mb="${1:-100}"
sorvane_build_wine_bench bench-import-wine.sh sorvane_import_bench

work="$SORVANE_BUILD/bench-import"
mkdir -p "$work"
mbox="$work/bench-${mb}mb.mbox"
[ -f "$mbox" ] || python3 tests/bench/make_import_bench_mbox.py "$mbox" "$mb"

sorvane_start_bench_wine
"$WINELOADER" "$bench_exe" "$("$WINELOADER" winepath -w "$mbox" 2>/dev/null | tr -d '\r')" \
  "$("$WINELOADER" winepath -w "$work/archive" 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r'
