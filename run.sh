#!/usr/bin/env bash
# Installs what is missing, builds, stages Sorvane.exe beside a sample archive in build/run
# and starts it under Wine: the 32-bit release build where this machine runs 32-bit programs,
# the 64-bit build otherwise (SORVANE_ARCHS=win64 chooses it by hand).
#   ./run.sh [FOLDER]                    on $DISPLAY
#   ./run.sh --screenshot FILE [FOLDER]  on a virtual display: waits for the main window, saves
#                                        a PNG of the screen to FILE and closes the program
# FOLDER, when given, is the archive Sorvane opens (its settings and Favorites live there too);
# without it, the sample archive in build/run.
set -euo pipefail
usage() { echo "usage: ./run.sh [--screenshot FILE] [FOLDER]" >&2; exit 2; }
screenshot=""
folder=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot)
      [ -n "${2:-}" ] || usage
      screenshot="$(realpath -m "$2")"
      shift 2
      ;;
    -*) usage ;;
    *)
      [ -z "$folder" ] || usage
      [ -d "$1" ] || { echo "run.sh: no such folder: $1" >&2; exit 2; }
      folder="$(realpath "$1")"
      shift
      ;;
  esac
done
cd "$(dirname "$0")"
source scripts/common.sh

sorvane_install_deps
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
if [ "$arch" = win32 ]; then
  echo "run.sh: running the 32-bit build (win32)" >&2
elif [ -n "${SORVANE_ARCHS_NOTE##*(}" ] && [ "$SORVANE_ARCHS_NOTE" != "${SORVANE_ARCHS_NOTE##*(}" ]; then
  echo "run.sh: running the 64-bit build (win64; ${SORVANE_ARCHS_NOTE#*(}" >&2
else
  echo "run.sh: running the 64-bit build (win64)" >&2
fi
SORVANE_ARCHS="$arch"
sorvane_build

stage="$SORVANE_BUILD/run"
mkdir -p "$stage"
cp "$SORVANE_BUILD/$arch/bin/Sorvane.exe" "$stage/"
if [ ! -f "$stage/FORUM1.IDX" ]; then
  "$SORVANE_BUILD/native/tools/sample_archive/make_sample_archive" --messages 200 --out "$stage"
fi

if [ -z "$screenshot" ]; then
  sorvane_have_display || { echo "run.sh: no display; try ./run.sh --screenshot FILE" >&2; exit 1; }
  sorvane_ensure_prefix run "$arch"
  sorvane_wine_env run "$arch"
  cd "$stage"
  if [ -n "$folder" ]; then exec "$WINELOADER" Sorvane.exe "$("$WINELOADER" winepath -w "$folder")"; fi
  exec "$WINELOADER" Sorvane.exe
fi

cleanup() {
  sorvane_stop_wine run "$arch"
  sorvane_stop_xvfb
}
trap cleanup EXIT
sorvane_start_xvfb
sorvane_ensure_prefix run "$arch"
sorvane_warm_wine run "$arch"
sorvane_wine_env run "$arch"
cd "$stage"
# Wine's virtual desktop gives the window its frame without a window manager.
args=()
[ -z "$folder" ] || args=("$("$WINELOADER" winepath -w "$folder")")
"$WINELOADER" 'C:\windows\system32\explorer.exe' /desktop=Sorvane,1280x1024 Sorvane.exe \
  "${args[@]}" >/dev/null 2>&1 &
if ! timeout 60 xdotool search --sync --name '^Sorvane [0-9]' >/dev/null 2>&1; then
  echo "run.sh: the main window did not appear" >&2
  exit 1
fi
sleep 2
import -window root "$screenshot"
window="$(xdotool search --name '^Sorvane [0-9]' | head -n1)"
xdotool key --window "$window" Escape >/dev/null 2>&1 || true
wineserver -w 2>/dev/null &
sleep 1
echo "run.sh: screenshot saved to $screenshot"
