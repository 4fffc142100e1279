#!/usr/bin/env bash
# Import speed: sorvane-import from a Release build without sanitizers (build/bench) on a
# ~100 MB mbox made from the batman sample, beside Python's mailbox and email packages doing
# the same decoding (tests/native/mail/python_reference.py). Not a test: it prints MB/s.
# Usage: tests/bench/import_bench.sh [MB]
set -euo pipefail
cd "$(dirname "$0")/../.."
mb="${1:-100}"
work=build/bench-import
mkdir -p "$work"

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVANE_SANITIZE=OFF >/dev/null
cmake --build build/bench -j 2 --target sorvane-import >/dev/null
mbox="$work/bench-${mb}mb.mbox"
[ -f "$mbox" ] || python3 tests/bench/make_import_bench_mbox.py "$mbox" "$mb"
bytes=$(stat -c %s "$mbox")

rm -rf "$work/archive" && mkdir -p "$work/archive"
start=$(date +%s.%N)
build/bench/tools/sorvane_import/sorvane-import --quiet --archive "$work/archive" --forum 1 "$mbox"
end=$(date +%s.%N)
python3 - "$bytes" "$start" "$end" <<'PY'
import sys
b, s, e = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
print('sorvane-import: %.1f MB in %.2f s: %.1f MB/s' % (b / 1048576, e - s, b / 1048576 / (e - s)))
PY

python3 - "$mbox" "$bytes" <<'PY'
import sys, time
sys.path.insert(0, 'tests/native/mail')
import python_reference
path, b = sys.argv[1], int(sys.argv[2])
start = time.monotonic()
count = sum(1 for _ in python_reference.decode_mbox(path))
took = time.monotonic() - start
print('python mailbox+email: %d messages, %.1f MB in %.2f s: %.1f MB/s' % (count, b / 1048576, took, b / 1048576 / took))
PY
