#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test through ctest: the native
# tests of the portable core and the Win32 tests under Wine on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

sorvane_install_deps
sorvane_build

cleanup() {
  sorvane_stop_wine test
  sorvane_stop_xvfb
  sorvane_stop_cups
}
trap cleanup EXIT

if ! sorvane_have_display; then sorvane_start_xvfb; fi
sorvane_start_cups
sorvane_ensure_prefix test
sorvane_warm_wine test

# One ctest run over both trees, so that one summary line closes the output.
cat >"$SORVANE_BUILD/CTestTestfile.cmake" <<'CTEST'
subdirs("native" "win")
CTEST
ctest --test-dir "$SORVANE_BUILD" --output-on-failure -j "$SORVANE_JOBS"
