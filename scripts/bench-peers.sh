#!/usr/bin/env bash
# Sorvane beside the mail indexers a user would otherwise pick (notmuch and mairix) on one
# corpus: the project's real list mail (tests/data/mail/batman-700.mbox) repeated with distinct
# Message-IDs to MESSAGES messages (default 100,000), as an mbox and as a Maildir, made once
# under build/bench-peers.
#
# Building: sorvane-import (a Release build without sanitizers) imports the mbox into a forum
# and builds its trigram index; mairix indexes the mbox, notmuch the Maildir (each from
# nothing). Searching: the running program under Wine times, from the Find command to the final
# count (tests/bench/win/search_bench_win.cpp --start), the first search after its start and
# the best of REPEAT warm ones (default 5), for a rare word, a common word, two words, a word
# found nowhere and an exact phrase; the peers' whole commands are timed for the same queries
# (process start included; mairix has no phrases). One table gives the times and the ratio of
# Sorvane's to the fastest peer's; the processor time of the program (all its threads, in
# steps of 10 ms) is printed beside its wall times, for a busy machine.
#
# notmuch and mairix are installed here (and only here) as optional packages where missing;
# a peer that cannot be had is said to be absent and left out.
#
#   scripts/bench-peers.sh [MESSAGES] [REPEAT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

messages="${1:-100000}"
repeat="${2:-5}"
sorvane_build_bench_tools bench-peers.sh
cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSORVANE_SANITIZE=OFF >/dev/null
cmake --build "$SORVANE_BUILD/bench" -j "$SORVANE_JOBS" --target sorvane-import >/dev/null
importer="$SORVANE_BUILD/bench/tools/sorvane_import/sorvane-import"

# The optional peers.
peers=()
for tool in notmuch mairix; do
  if ! command -v "$tool" >/dev/null; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && SUDO="sudo"
    $SUDO apt-get install -y -q --no-install-recommends "$tool" >/dev/null 2>&1 || true
  fi
  if command -v "$tool" >/dev/null; then
    peers+=("$tool")
  else
    echo "bench-peers.sh: $tool is absent (could not be installed): left out"
  fi
done

work="$SORVANE_BUILD/bench-peers"
corpus="$work/corpus-$messages"
if [ ! -f "$corpus/.made" ]; then
  rm -rf "$corpus"
  mkdir -p "$corpus"
  python3 tests/bench/make_import_bench_mbox.py "$corpus/list.mbox" --messages "$messages" \
    --maildir "$corpus/maildir" >/dev/null
  touch "$corpus/.made"
fi
mboxBytes=$(stat -c %s "$corpus/list.mbox")
mboxMb=$(awk -v b="$mboxBytes" 'BEGIN {printf "%.0f", b / 1048576}')
load() { cut -d' ' -f1-3 /proc/loadavg; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1000000}'; }
percent() { awk -v a="$1" -v b="$mboxBytes" 'BEGIN {printf "%.0f", 100 * a / b}'; }
megabytes() { awk -v a="$1" 'BEGIN {printf "%.0f", a / 1048576}'; }
echo "corpus: $messages messages, $mboxMb MB as mbox (and as Maildir); load before: $(load)"

# Building, each from nothing.
declare -A buildS indexBytes
archive="$work/archive"
rm -rf "$archive" && mkdir -p "$archive"
start="${EPOCHREALTIME/[.,]/}"
"$importer" --quiet --archive "$archive" --forum 1 --name "list" "$corpus/list.mbox" >/dev/null
end="${EPOCHREALTIME/[.,]/}"
buildS[sorvane]=$(seconds "$start" "$end")
indexBytes[sorvane]=$(stat -c %s "$archive/FORUM1.TRI")
dataBytes=$(stat -c %s "$archive/FORUM1.DAT")

for tool in "${peers[@]}"; do
  case "$tool" in
    mairix)
      rm -rf "$work/mairix" && mkdir -p "$work/mairix"
      cat >"$work/mairix/rc" <<EOF
base=$corpus
mbox=list.mbox
mfolder=$work/mairix/found
mformat=mbox
database=$work/mairix/db
EOF
      start="${EPOCHREALTIME/[.,]/}"
      mairix -f "$work/mairix/rc" >/dev/null 2>&1
      end="${EPOCHREALTIME/[.,]/}"
      indexBytes[mairix]=$(stat -c %s "$work/mairix/db")
      ;;
    notmuch)
      rm -rf "$corpus/maildir/.notmuch" "$work/notmuch" && mkdir -p "$work/notmuch"
      export NOTMUCH_CONFIG="$work/notmuch/config"
      printf '[database]\npath=%s\n[new]\ntags=\n[search]\nexclude_tags=\n' \
        "$corpus/maildir" >"$NOTMUCH_CONFIG"
      start="${EPOCHREALTIME/[.,]/}"
      notmuch new --quiet >/dev/null 2>&1
      end="${EPOCHREALTIME/[.,]/}"
      indexBytes[notmuch]=$(du -sb "$corpus/maildir/.notmuch" | cut -f1)
      ;;
  esac
  buildS[$tool]=$(seconds "$start" "$end")
done

echo
echo "building (load after: $(load)):"
printf '  %-9s %9s %11s %9s\n' tool seconds "index MB" "% data"
for tool in sorvane "${peers[@]}"; do
  printf '  %-9s %9s %11s %8s%%\n' "$tool" "${buildS[$tool]}" "$(megabytes "${indexBytes[$tool]}")" \
    "$(percent "${indexBytes[$tool]}")"
done
echo "  (sorvane: $(megabytes "$dataBytes") MB of forum data; its index is" \
     "$(awk -v a="${indexBytes[sorvane]}" -v b="$dataBytes" 'BEGIN {printf "%.0f", 100 * a / b}')% of it)"

# Searching. Labels, Sorvane's query and match mode (0 all words, 2 exact phrase), notmuch's
# query, mairix's (empty: it cannot ask that).
labels=("rare word" "common word" "two words" "found nowhere" "exact phrase")
queries=("unprivileged" "broadcast" "firmware gateway" "xylophone" "routing algorithm")
modes=(0 0 0 0 2)
notmuchQueries=("unprivileged" "broadcast" "firmware and gateway" "xylophone" '"routing algorithm"')
mairixQueries=("b:unprivileged" "b:broadcast" "b:firmware,gateway" "b:xylophone" "")

sorvane_start_bench_wine
args=()
for i in "${!queries[@]}"; do args+=(--mode "${modes[$i]}" "${queries[$i]}"); done
winArchive="$("$WINELOADER" winepath -w "$archive" 2>/dev/null | tr -d '\r')"
mapfile -t lines < <("$WINELOADER" "$bench_exe" "$winArchive" --start --repeat "$repeat" \
                     "${args[@]}" 2>/dev/null | tr -d '\r')
startMs=$(printf '%s\n' "${lines[@]}" | awk -F'\t' '$1 == "start" {print $2}')
mapfile -t rows < <(printf '%s\n' "${lines[@]}" | grep -v '^start')

echo
echo "searching, in ms (best of $repeat; load: $(load)); the program made ready after its start" \
     "in ${startMs:-?} ms:"
printf '  %-14s %7s %8s %8s %6s %8s %8s %7s %7s %8s\n' query hits first warm ratio "cpu 1st" \
  "cpu best" notmuch mairix "/fastest"
for i in "${!queries[@]}"; do
  IFS=$'\t' read -r _ _ best _ hits _ _ first cpuFirst cpuBest <<<"${rows[$i]:-}"
  declare -A peerMs=()
  fastest=""
  for tool in "${peers[@]}"; do
    case "$tool" in
      notmuch) peerMs[notmuch]=$(sorvane_best_ms "$repeat" "$bench_out" notmuch count "${notmuchQueries[$i]}") ;;
      mairix)
        [ -n "${mairixQueries[$i]}" ] || continue
        peerMs[mairix]=$(sorvane_best_ms "$repeat" "$bench_out" mairix -f "$work/mairix/rc" -r "${mairixQueries[$i]}") ;;
    esac
    if [ -z "$fastest" ] || awk -v a="${peerMs[$tool]}" -v b="$fastest" 'BEGIN {exit !(a < b)}'; then
      fastest="${peerMs[$tool]}"
    fi
  done
  ratio() { [ -n "$fastest" ] && awk -v a="$1" -v b="$fastest" 'BEGIN {printf "%.2f", a / b}' || echo "-"; }
  printf '  %-14s %7s %8s %8s %6s %8s %8s %7s %7s %8s\n' "${labels[$i]}" "${hits:-?}" \
    "${first:-?}" "${best:-?}" "$(awk -v a="${first:-0}" -v b="${best:-1}" 'BEGIN {printf "%.1f", a / b}')" \
    "${cpuFirst:-?}" "${cpuBest:-?}" "${peerMs[notmuch]:--}" "${peerMs[mairix]:--}" \
    "$(ratio "${best:-0}") $(ratio "${first:-0}")"
  unset peerMs
done
echo "first: the first search after the program's start (for the first query) or the query's"
echo "first run; warm: the best run; ratio: first / warm (goal: at most 1.5); cpu: the program's"
echo "processor time in that run and the least of any run; /fastest: warm and first against the"
echo "fastest peer's whole command (goal: at most 1.0); hits: Sorvane's topics (notmuch counts"
echo "messages, mairix lists them)."
