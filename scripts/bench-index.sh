#!/usr/bin/env bash
# Times searches answered from the forums' trigram indexes against the scan, in the program
# under Wine, beside ripgrep over the same data files: a generated archive of about 1 GB in
# 14 forums (made once under build/bench-archives/1gb), whole-message searches for a rare
# word, a common word and a two-word phrase. Prints the time to build the indexes and their
# size, then for each query: the scan, the indexed search, rg -c -i -F, all from the same run
# (best of REPEAT, default 5). The program's time runs from the Find command to the count.
#
#   scripts/bench-index.sh [REPEAT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

repeat="${1:-5}"
sorvane_build_bench_tools bench-index.sh

# 30,000 messages a forum make about 1 GB of data.
archive="$SORVANE_BUILD/bench-archives/1gb"
sorvane_sample_archive "$archive" 30000
rm -f "$archive"/FORUM*.TRI

sorvane_start_bench_wine
winDir="$("$WINELOADER" winepath -w "$archive" 2>/dev/null | tr -d '\r')"

# A message number found in one message of each forum, a word of most messages, a phrase.
queries=("28317" "window" "dialog templates")
modes=(0 0 2)
labels=("rare word" "common word" "two-word phrase")
args=()
for i in "${!queries[@]}"; do args+=(--mode "${modes[$i]}" "${queries[$i]}"); done

mb=$(cat "$archive"/*.DAT | wc -c | awk '{printf "%.0f", $1 / 1048576}')
mapfile -t scan < <("$WINELOADER" "$bench_exe" "$winDir" --repeat "$repeat" "${args[@]}" \
                    2>/dev/null | tr -d '\r')
mapfile -t indexed < <("$WINELOADER" "$bench_exe" "$winDir" --repeat "$repeat" --index \
                       "${args[@]}" 2>/dev/null | tr -d '\r')
IFS=$'\t' read -r _ build_ms index_bytes data_bytes <<<"${indexed[0]}"
echo
echo "$mb MB of data in 14 forums"
awk -v ms="$build_ms" -v i="$index_bytes" -v d="$data_bytes" 'BEGIN {
  printf "indexes built in %.1f s (%.0f MB/s of data), %.1f MB: %.1f%% of the data\n",
         ms / 1000, d / 1048576 / (ms / 1000), i / 1048576, 100 * i / d }'

printf '\n  %-16s %7s %9s %9s %9s\n' query topics scan_ms index_ms rg_ms
for i in "${!queries[@]}"; do
  IFS=$'\t' read -r _ _ scan_ms _ topics _ <<<"${scan[$i]:-}"
  IFS=$'\t' read -r _ _ index_ms _ itopics _ <<<"${indexed[$((i + 1))]:-}"
  [ "${topics:-x}" = "${itopics:-y}" ] || echo "  (counts differ: scan ${topics:-?}, index ${itopics:-?})"
  rg_ms=$(sorvane_best_ms "$repeat" "$bench_out" rg -c -i -F --no-messages "${queries[$i]}" \
          "$archive"/*.DAT)
  printf '  %-16s %7s %9s %9s %9s\n' "${labels[$i]}" "${topics:-?}" "${scan_ms:-?}" \
    "${index_ms:-?}" "$rg_ms"
done
echo "goals: a rare word in at most 50 ms; no query slower than the scan"
