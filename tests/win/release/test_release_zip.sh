#!/usr/bin/env bash
# test_release_zip.sh ARCH PACKAGE_TXT SAMPLE_GENERATOR PROBE MBOX: packs a release zip of this
# cross tree's programs as scripts/release.sh packs its Release trees (the sample archive from
# this tree's generator, run through Wine), and checks it by running it
# (scripts/check-release.sh). A whole Release build of both architectures is too slow for every
# test run; what it adds, the programs built with Release options, release.sh checks the same way.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
source "$root/scripts/common.sh"
arch="$1"
package="$(realpath "$2")"
generator="$(realpath "$3")"
probe="$(realpath "$4")"
mbox="$(realpath "$5")"
work="$(mktemp -d "${TMPDIR:-/tmp}/sorvane-zip.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
sorvane_release_sample sample "$root/scripts/wine-run.sh" "$arch" "$generator" >/dev/null
zip="$(python3 "$root/scripts/pack-release.py" "$package" "$work" sample)"
"$root/scripts/check-release.sh" "$zip" "$arch" "$probe" "$mbox"
