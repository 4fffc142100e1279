#!/usr/bin/env bash
# Builds the native benchmarks as a Release build without sanitizers (build/bench) and runs
# them; arguments go to Google Benchmark (--benchmark_filter=Search, say).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

sorvane_install_deps
cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/bench" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DSORVANE_SANITIZE=OFF >/dev/null
cmake --build "$SORVANE_BUILD/bench" -j "$SORVANE_JOBS" --target sorvane_bench
exec "$SORVANE_BUILD/bench/tests/bench/sorvane_bench" "$@"
