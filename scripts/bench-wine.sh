#!/usr/bin/env bash
# Times Sorvane's own whole-message search under Wine beside grep and ripgrep over the same
# data files: sample archives of about 10 MB and 100 MB (14 forums each, made once under
# build/bench-archives), three queries (a word found nowhere, a word found in thousands of
# messages, two words that must both occur), and the ratios the search is held to.
#
# The program's time runs from the Find command to the final count on the Topic(s) button
# (tests/bench/win/search_bench_win.cpp); grep and rg count matching lines of the .DAT files,
# with their output going to a file (grep stops at its first match when it writes to
# /dev/null). Each figure is the best of REPEAT runs (default 9): the machine is shared, and
# the best run is the one least disturbed; the program's median is printed beside it. The
# searches run twice: each query's runs one after the other (the list already holds that
# query's rows), then the queries in turn (each search replaces another query's rows), then
# through the forums' trigram indexes (which the runs before do not use: they time the scan,
# the search's floor before the program's background indexer has built the indexes). Both
# archives and all tools run in the same invocation, so a busy machine slows them alike.
#
#   scripts/bench-wine.sh [REPEAT]
#
# With --big it times the program on an archive of about 10 GB instead (4 forums of 1,050,000
# messages, some 2.5 GB each, one message in 250 holding the word "heatsink"), made once under
# $SORVANE_BENCH_DATA (default build/bench-archives) beside an archive of about 1 GB (14
# forums of 30,000 messages): listing and sorting a forum of over a million topics; a word
# found nowhere, a rare word and two common words, scanned on both archives and then through
# the indexes, which the program's background indexer builds while the window shows a message
# every 50 ms; grep and ripgrep beside each search; the program's peak working set. Each
# figure is the best of REPEAT runs (default 3); the machine's load is printed beside them.
#
#   scripts/bench-wine.sh --big [REPEAT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

if [ "${1:-}" = --big ]; then
  shift
  exec scripts/bench-big.sh "$@"
fi

repeat="${1:-9}"
sorvane_build_bench_tools bench-wine.sh

# Archives: 300 and 3000 messages a forum make about 10 and 100 MB of data.
archives="$SORVANE_BUILD/bench-archives"
sorvane_sample_archive "$archives/10mb" 300
sorvane_sample_archive "$archives/100mb" 3000
# A forum of 200,000 topics for listing and sorting (its data file is not read: emptied).
listing="$archives/listing"
sorvane_sample_archive "$listing" 200000 --forum 1
: >"$listing/FORUM1.DAT"
# Its conversations: three messages in four answer one of the three before them.
awk -F'\t' '{ n = $4; if (NR % 4 == 1) printf "%s\tm%s@bench\t\t\n", n, n;
  else { p = n - 1 - NR % 3; printf "%s\tm%s@bench\tm%s@bench\tm%s@bench\n", n, n, p, p } }' \
  "$listing/FORUM1.IDX" >"$listing/FORUM1.REF"

sorvane_start_bench_wine

# Query texts, Sorvane's match mode (0: all words) and the patterns grep and rg get (lines that
# hold either word: they cannot ask for both words in one message).
queries=("xylophone" "diorama" "window macro")
modes=(0 0 0)
patterns=("-e xylophone" "-e diorama" "-e window -e macro")
labels=("found nowhere" "found often" "two words, all")

declare -A result turn
grep_of=()
for size in 10mb 100mb; do
  dir="$archives/$size"
  winDir="$("$WINELOADER" winepath -w "$dir" 2>/dev/null | tr -d '\r')"
  mb=$(cat "$dir"/*.DAT | wc -c | awk '{printf "%.1f", $1 / 1048576}')
  # One Wine start for all queries of this archive.
  args=()
  for i in "${!queries[@]}"; do args+=(--mode "${modes[$i]}" "${queries[$i]}"); done
  mapfile -t lines < <("$WINELOADER" "$bench_exe" "$winDir" --repeat "$repeat" "${args[@]}" \
                       2>/dev/null | tr -d '\r')
  # The same searches in turn, each replacing another query's rows.
  mapfile -t turns < <("$WINELOADER" "$bench_exe" "$winDir" --repeat "$repeat" --interleave \
                       "${args[@]}" 2>/dev/null | tr -d '\r')
  # And through the forums' trigram indexes (built first), as the program searches once its
  # background indexer has made them.
  mapfile -t indexed < <("$WINELOADER" "$bench_exe" "$winDir" --repeat "$repeat" --index \
                         "${args[@]}" 2>/dev/null | tr -d '\r' | grep -v '^index')
  echo
  echo "$size archive: $mb MB of data in 14 forums; best of $repeat runs in ms"
  printf '  %-16s %7s %8s %8s %9s %8s %8s %8s %7s %7s\n' query topics sorvane median returned \
    engine grep rg /grep /rg
  for i in "${!queries[@]}"; do
    IFS=$'\t' read -r _ _ ours median topics returned engine _ <<<"${lines[$i]:-}"
    # shellcheck disable=SC2086
    grep_ms=$(LC_ALL=C sorvane_best_ms "$repeat" "$bench_out" grep -c -i -F ${patterns[$i]} "$dir"/*.DAT)
    # shellcheck disable=SC2086
    rg_ms=$(sorvane_best_ms "$repeat" "$bench_out" rg -c -i -F --no-messages ${patterns[$i]} "$dir"/*.DAT)
    result[$size,$i]="${ours:-0}"
    grep_of[$i]="$grep_ms"
    printf '  %-16s %7s %8s %8s %9s %8s %8s %8s %7.2f %7.2f\n' "${labels[$i]}" "${topics:-?}" \
      "${ours:-?}" "${median:-?}" "${returned:-?}" "${engine:-?}" "$grep_ms" "$rg_ms" \
      "$(awk -v a="${ours:-0}" -v b="$grep_ms" 'BEGIN {print a / b}')" \
      "$(awk -v a="${ours:-0}" -v b="$rg_ms" 'BEGIN {print a / b}')"
  done
  echo "  the same searches in turn, each following one for another query (as a user's next"
  echo "  search replaces other rows):"
  for i in "${!queries[@]}"; do
    IFS=$'\t' read -r _ _ ours median topics _ <<<"${turns[$i]:-}"
    turn[$size,$i]="${ours:-0}"
    printf '  %-16s %7s %8s %8s %9s %8s %8s %8s %7.2f\n' "${labels[$i]}" "${topics:-?}" \
      "${ours:-?}" "${median:-?}" "" "" "${grep_of[$i]}" "" \
      "$(awk -v a="${ours:-0}" -v b="${grep_of[$i]}" 'BEGIN {print a / b}')"
  done
  echo "  the same searches through the forums' trigram indexes:"
  for i in "${!queries[@]}"; do
    IFS=$'\t' read -r _ _ ours median topics _ <<<"${indexed[$i]:-}"
    printf '  %-16s %7s %8s %8s %9s %8s %8s %8s %7.2f\n' "${labels[$i]}" "${topics:-?}" \
      "${ours:-?}" "${median:-?}" "" "" "${grep_of[$i]}" "" \
      "$(awk -v a="${ours:-0}" -v b="${grep_of[$i]}" 'BEGIN {print a / b}')"
  done
done

winListing="$("$WINELOADER" winepath -w "$listing" 2>/dev/null | tr -d '\r')"
mapfile -t listed < <("$WINELOADER" "$bench_exe" "$winListing" --repeat "$repeat" --list 1 \
  2>/dev/null | tr -d '\r' | grep -E '^(list|thread)')
IFS=$'\t' read -r _ rows list_ms sort_ms _ < <(printf '%s\n' "${listed[@]}" | grep '^list')
IFS=$'\t' read -r _ thread_first thread_again thread_at_once thread_ready \
  < <(printf '%s\n' "${listed[@]}" | grep '^thread')
echo
echo "listing a forum of ${rows:-?} topics: ${list_ms:-?} ms; sorting it by date: ${sort_ms:-?} ms"
echo "showing it by thread: ${thread_first:-?} ms (threads built ahead, ready ${thread_ready:-?} ms after listing), ${thread_again:-?} ms (kept), ${thread_at_once:-?} ms (asked at once after listing)"
echo "(best of $repeat; goal: each under 150 ms)"

echo
for size in 10mb 100mb; do
  printf 'found often / found nowhere, %-5s: %.2f (goal: at most 1.2); in turn: %.2f\n' "$size" \
    "$(awk -v a="${result[$size,1]}" -v b="${result[$size,0]}" 'BEGIN {print a / b}')" \
    "$(awk -v a="${turn[$size,1]}" -v b="${turn[$size,0]}" 'BEGIN {print a / b}')"
done
for i in "${!queries[@]}"; do
  printf '100 MB / 10 MB, %-16s: %.2f (goal: at most 11)\n' "${labels[$i]}" \
    "$(awk -v a="${result[100mb,$i]}" -v b="${result[10mb,$i]}" 'BEGIN {print a / b}')"
done
echo "sorvane: Find command to the final count (best run; median beside it); returned: until"
echo "the command returned (window enabled, focus set; median); engine: the search alone under"
echo "Wine, no window (median); grep and rg count the lines holding any of the words, sorvane"
echo "the messages holding all of them."
