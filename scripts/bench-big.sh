#!/usr/bin/env bash
# The large run of the Wine benchmark (scripts/bench-wine.sh --big [REPEAT] runs it): the
# program on an archive of about 10 GB and, for the ratios, on one of about 1 GB, beside grep
# and ripgrep. What it times and how is said in bench-wine.sh; the archives are made once, by
# the sample generator of a Release build, under $SORVANE_BENCH_DATA (default
# build/bench-archives): 10gb/ holds about 10 GB of data and, once built, 1 GB of indexes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

repeat="${1:-3}"
sorvane_build_bench_tools bench-wine.sh
# A generator without sanitizers: it writes 10 GB.
cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSORVANE_SANITIZE=OFF >/dev/null
cmake --build "$SORVANE_BUILD/release" -j "$SORVANE_JOBS" --target make_sample_archive >/dev/null
generator="$SORVANE_BUILD/release/tools/sample_archive/make_sample_archive"

data="${SORVANE_BENCH_DATA:-$SORVANE_BUILD/bench-archives}"
big="$data/10gb"
small="$data/1gb"
stamp="4 forums of 1050000 messages, heatsink in 1 of 250"
if [ "$(cat "$big/.messages" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$big"
  mkdir -p "$big"
  echo "making the 10 GB archive in $big (a few minutes)"
  for n in 1 2 3 4; do
    "$generator" --messages 1050000 --forum "$n" --rare-word-every 250 --out "$big"
  done
  echo "$stamp" >"$big/.messages"
fi
if [ "$(cat "$small/.messages" 2>/dev/null)" != "30000 --rare-word-every 250" ]; then
  rm -rf "$small"
  mkdir -p "$small"
  "$generator" --messages 30000 --rare-word-every 250 --out "$small"
  echo "30000 --rare-word-every 250" >"$small/.messages"
fi

sorvane_start_bench_wine

queries=("xylophone" "heatsink" "window macro")
patterns=("-e xylophone" "-e heatsink" "-e window -e macro")
labels=("found nowhere" "rare word" "two words, all")
args=()
for q in "${queries[@]}"; do args+=(--mode 0 "$q"); done

winpath() { "$WINELOADER" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# Query I's line of the program's output in lines: its time, its count and the engine's time
# into ours, topics and engine.
query_line() {
  IFS=$'\t' read -r _ _ ours _ topics _ engine _ < <(printf '%s\n' "${lines[@]}" |
    grep -v '^list\|^thread\|^memory\|^build' | sed -n "$(($1 + 1))p")
}
load() { cut -d' ' -f1-3 /proc/loadavg; }
megabytes() { cat "$1"/FORUM*.DAT | wc -c | awk '{printf "%.0f", $1 / 1048576}'; }

declare -A scan grepMs rgMs indexed
for size in 1gb 10gb; do
  dir="$data/$size"
  rm -f "$dir"/FORUM*.TRI "$dir"/FORUM*.TRI.new
  echo
  echo "$size archive: $(megabytes "$dir") MB of data; load before: $(load)"
  listArgs=()
  [ "$size" = 10gb ] && listArgs=(--list 1)
  mapfile -t lines < <("$WINELOADER" "$bench_exe" "$(winpath "$dir")" --repeat "$repeat" \
                       "${listArgs[@]}" --memory "${args[@]}" 2>/dev/null | tr -d '\r')
  for line in "${lines[@]}"; do
    case "$line" in
      list*)
        IFS=$'\t' read -r _ rows list_ms date_ms read_ms rows_ms model_ms topic_ms <<<"$line"
        echo "  listing a forum of $rows topics: $list_ms ms (reading $read_ms, rows $rows_ms);" \
             "sorting it by date: $date_ms ms (the model alone $model_ms), by topic: $topic_ms ms" ;;
      thread*)
        IFS=$'\t' read -r _ first again at_once ready <<<"$line"
        echo "  by thread: $first ms once its threads are built ($ready ms after the listing)," \
             "$again ms again after another sort, $at_once ms at once after listing" ;;
      memory*) echo "  peak working set of the scanning program: ${line#memory	} MB" ;;
    esac
  done
  for i in "${!queries[@]}"; do
    query_line "$i"
    scan[$size,$i]="${ours:-0}"
    # shellcheck disable=SC2086
    grepMs[$size,$i]=$(LC_ALL=C sorvane_best_ms "$repeat" "$bench_out" grep -c -i -F ${patterns[$i]} "$dir"/*.DAT)
    # shellcheck disable=SC2086
    rgMs[$size,$i]=$(sorvane_best_ms "$repeat" "$bench_out" rg -c -i -F --no-messages ${patterns[$i]} "$dir"/*.DAT)
    printf '  scan %-16s %9s topics %9s ms (engine %s)  grep %9s  rg %9s  /rg %.2f\n' \
      "${labels[$i]}" "${topics:-?}" "${ours:-?}" "${engine:-?}" "${grepMs[$size,$i]}" \
      "${rgMs[$size,$i]}" "$(awk -v a="${ours:-0}" -v b="${rgMs[$size,$i]}" 'BEGIN {print a / b}')"
  done
  echo "  load after the scans: $(load)"

  mapfile -t lines < <("$WINELOADER" "$bench_exe" "$(winpath "$dir")" --repeat "$repeat" \
                       --background-index --memory "${args[@]}" 2>/dev/null | tr -d '\r')
  for line in "${lines[@]}"; do
    case "$line" in
      build*)
        IFS=$'\t' read -r _ build_ms index_bytes data_bytes most_ms median_ms shown \
          alone_most alone_median <<<"$line"
        awk -v ms="$build_ms" -v i="$index_bytes" -v d="$data_bytes" -v most="$most_ms" \
            -v med="$median_ms" -v n="$shown" -v amost="$alone_most" -v amed="$alone_median" 'BEGIN {
          printf "  indexes built in the background in %.1f s (%.0f MB/s of data), %.0f MB: %.1f%% of the data\n",
                 ms / 1000, d / 1048576 / (ms / 1000), i / 1048576, 100 * i / d
          printf "  meanwhile %d messages shown, the slowest in %.1f ms (median %.1f ms);\n", n, most, med
          printf "  before the build the slowest in %.1f ms (median %.1f ms)\n", amost, amed }' ;;
      memory*) echo "  peak working set of the indexing and searching program: ${line#memory	} MB" ;;
    esac
  done
  for i in "${!queries[@]}"; do
    query_line "$i"
    indexed[$size,$i]="${ours:-0}"
    printf '  index %-15s %9s topics %9s ms (engine %s)  grep %9s  rg %9s\n' "${labels[$i]}" \
      "${topics:-?}" "${ours:-?}" "${engine:-?}" "${grepMs[$size,$i]}" "${rgMs[$size,$i]}"
  done
  echo "  load after: $(load)"
done

echo
echo "ratios (goals: scan at most 1.0x rg; 10x the data at most 10x the time; through the"
echo "indexes at 10 GB a rare word and a word found nowhere in at most 50 ms)"
for i in "${!queries[@]}"; do
  printf '  %-16s scan/rg 1 GB %.2f, 10 GB %.2f; 10 GB/1 GB: scan %.1f, index %.1f\n' "${labels[$i]}" \
    "$(awk -v a="${scan[1gb,$i]}" -v b="${rgMs[1gb,$i]}" 'BEGIN {print a / b}')" \
    "$(awk -v a="${scan[10gb,$i]}" -v b="${rgMs[10gb,$i]}" 'BEGIN {print a / b}')" \
    "$(awk -v a="${scan[10gb,$i]}" -v b="${scan[1gb,$i]}" 'BEGIN {print a / b}')" \
    "$(awk -v a="${indexed[10gb,$i]}" -v b="${indexed[1gb,$i]}" 'BEGIN {print a / b}')"
done
echo "sorvane: Find command to the final count (best run); engine: the search alone, no window"
echo "(median); grep and rg count the lines holding any of the words, sorvane the messages"
echo "holding all of them."
