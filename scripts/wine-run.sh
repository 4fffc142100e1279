#!/usr/bin/env bash
# wine-run.sh ARCH PROGRAM [ARG...]: runs a Windows program of the cross tree of ARCH (win32
# or win64) under Wine in that architecture's test prefix; ctest calls it for every Win32
# test. Needs DISPLAY (test.sh provides one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
arch="$1"
shift
if ! problem="$(sorvane_loader_problem "$arch")"; then
  echo "wine-run.sh: cannot run $arch programs: $problem" >&2
  exit 1
fi
sorvane_wine_env test "$arch"
# Printing goes to the private CUPS server of test.sh when it runs.
if [ -z "${CUPS_SERVER:-}" ] && [ -S "$SORVANE_BUILD/cups/cups.sock" ]; then
  export CUPS_SERVER="$SORVANE_BUILD/cups/cups.sock"
fi
[ -f "$WINEPREFIX/.sorvane-ready" ] || sorvane_ensure_prefix test "$arch" >&2

# When the prefix's server is not up yet, start it and its helpers detached from our output.
server_dir="/tmp/.wine-$(id -u)/server-$(printf '%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))"
[ -S "$server_dir/socket" ] || sorvane_warm_wine test "$arch"

exec "$WINELOADER" "$@"
