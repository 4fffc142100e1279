#!/usr/bin/env bash
# Builds every fuzz/*_fuzz.cpp harness with clang and libFuzzer under build/fuzz and runs each
# for SECONDS (default 20). Crashing inputs land in build/fuzz/artifacts; the corpus grows in
# build/fuzz/corpus/NAME, starting from fuzz/seeds/NAME when that folder exists.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build/fuzz

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2

mkdir -p "$build/artifacts"
failed=()
for exe in "$build"/bin/*_fuzz; do
  name="$(basename "$exe")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "== $name: ${seconds} s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$corpus" "${seeds[@]}" 2>"$build/$name.log"; then
    failed+=("$name")
    tail -n 40 "$build/$name.log"
  else
    grep -E "^stat::number_of_executed_units|^Done" "$build/$name.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
echo "all harnesses ran ${seconds} s without a finding"
