#!/usr/bin/env bash
# Makes the release of this checkout: builds Sorvane.exe and sorvane-import.exe of both
# architectures in Release, each in a build folder of its own made anew (build/release-win32,
# build/release-win64; the sample archive's generator natively in build/release-native), and
# writes into build/release:
#   Sorvane-VERSION-win32.zip, Sorvane-VERSION-win64.zip  one folder Sorvane-VERSION/ each, with
#       both programs, README.txt, LICENSE and a sample archive
#   SHA256SUMS                                          the zips' SHA-256 sums
# VERSION is the one CMakeLists.txt writes. The same commit gives the same bytes: the programs
# carry no link time, and every entry of a zip is dated the commit's time (SOURCE_DATE_EPOCH when
# set), in name order. Then each zip is unpacked into an empty folder and checked from outside,
# its programs run from there where this machine's Wine runs them (scripts/check-release.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

sorvane_install_deps
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" ||
    { echo "release.sh: not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2; exit 1; }
fi
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "release.sh: the checkout has uncommitted changes: these zips are not those of its commit" >&2
fi

out="$SORVANE_BUILD/release"
native="$SORVANE_BUILD/release-native"
rm -rf "$out" "$native"
mkdir -p "$out"
cmake -S "$SORVANE_ROOT" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSORVANE_SANITIZE=OFF >/dev/null
cmake --build "$native" -j "$SORVANE_JOBS" --target make_sample_archive
sorvane_release_sample "$native/sample" "$native/tools/sample_archive/make_sample_archive"

zips=()
for arch in $SORVANE_ALL_ARCHS; do
  tree="$SORVANE_BUILD/release-$arch"
  rm -rf "$tree"
  cmake -S "$SORVANE_ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$(sorvane_toolchain "$arch")" >/dev/null
  cmake --build "$tree" -j "$SORVANE_JOBS" --target Sorvane sorvane-import sorvane_probe
  zips+=("$(python3 scripts/pack-release.py --epoch "$SOURCE_DATE_EPOCH" \
    "$tree/package/package.txt" "$out" "$native/sample")")
done
(cd "$out" && sha256sum -- *.zip >SHA256SUMS)

# Checked from outside; run where this machine's Wine can.
running=()
cleanup() {
  local arch
  for arch in "${running[@]}"; do sorvane_stop_wine test "$arch"; done
  sorvane_stop_xvfb
}
trap cleanup EXIT
if ! sorvane_have_display; then sorvane_start_xvfb; fi
for zip in "${zips[@]}"; do
  arch="${zip%.zip}"
  arch="${arch##*-}"
  if sorvane_loader_problem "$arch" >/dev/null; then
    sorvane_ensure_prefix test "$arch"
    sorvane_warm_wine test "$arch"
    running+=("$arch")
  fi
  scripts/check-release.sh "$zip" "$arch" \
    "$SORVANE_BUILD/release-$arch/tests/win/release/sorvane_probe.exe" tests/data/mail/five.mbox
done
echo "release.sh: written to $out:"
(cd "$out" && ls -l -- *.zip SHA256SUMS && cat SHA256SUMS)
