#!/usr/bin/env bash
# Installs what is missing, builds the native tree and both Windows trees, and runs every test
# through ctest: the native tests of the portable core, the image checks of both Sorvane.exe
# builds, and the Win32 tests under Wine on a virtual display for every architecture whose
# Wine loader runs on this machine (SORVANE_ARCHS="win32 win64", or one of them, chooses by
# hand).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

sorvane_install_deps
sorvane_choose_archs
echo "test.sh: $SORVANE_ARCHS_NOTE"
sorvane_build

cleanup() {
  local arch
  for arch in $SORVANE_ARCHS; do sorvane_stop_wine test "$arch"; done
  sorvane_stop_xvfb
  sorvane_stop_cups
}
trap cleanup EXIT

if ! sorvane_have_display; then sorvane_start_xvfb; fi
sorvane_start_cups
for arch in $SORVANE_ARCHS; do
  sorvane_ensure_prefix test "$arch"
  sorvane_warm_wine test "$arch"
done

# One ctest run over every tree, so that one summary line closes the output. The Win32 suites
# of an architecture that does not run here are left out by their label.
subdirs='"native"'
exclude=""
for arch in $SORVANE_ALL_ARCHS; do
  subdirs="$subdirs \"$arch\""
  case " $SORVANE_ARCHS " in *" $arch "*) ;; *) exclude="${exclude:+$exclude|}^wine-$arch\$" ;; esac
done
echo "subdirs($subdirs)" >"$SORVANE_BUILD/CTestTestfile.cmake"
status=0
ctest --test-dir "$SORVANE_BUILD" --output-on-failure -j "$SORVANE_JOBS" \
  ${exclude:+--label-exclude "$exclude"} || status=$?
echo "test.sh: $SORVANE_ARCHS_NOTE"
exit "$status"
