#!/usr/bin/env bash
# check-release.sh ZIP ARCH PROBE MBOX: checks a release zip from outside, as a Windows user
# meets it. Unpacked into an empty folder outside the build tree, it holds one folder
# Sorvane-VERSION/ (VERSION from the zip's name) with both programs, README.txt and LICENSE in
# plain text with CR LF line ends, and a sample archive, nothing else. Both programs are static
# and carry VERSION in their version blocks. Sorvane.exe, started from another folder without
# arguments, opens on the sample archive beside it: VERSION in its caption, every sample forum
# listed with all its messages. sorvane-import.exe imports MBOX into a new archive folder (each
# of its messages imported or a duplicate of one), which Sorvane.exe then opens with the new
# forum listed under the list's name and all its messages.
# PROBE is sorvane_probe.exe of a build of ARCH. The Windows programs run in ARCH's test prefix
# (scripts/wine-run.sh) on $DISPLAY; where ARCH's Wine loader cannot run, only what needs no
# Wine is checked, and the script says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/common.sh"
[ $# -eq 4 ] || { echo "usage: check-release.sh ZIP ARCH PROBE MBOX" >&2; exit 2; }
zip="$(realpath "$1")"
arch="$2"
probe="$(realpath "$3")"
mbox="$(realpath "$4")"
case "$arch" in
  win32) objdump=i686-w64-mingw32-objdump ;;
  win64) objdump=x86_64-w64-mingw32-objdump ;;
  *) echo "check-release.sh: unknown architecture: $arch" >&2; exit 2 ;;
esac
version="$(basename "$zip")"
version="${version#Sorvane-}"
version="${version%-"$arch".zip}"

work="$(mktemp -d "${TMPDIR:-/tmp}/sorvane-release.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "check-release.sh: $(basename "$zip"): $*" >&2
  failed=1
}

# Runs a Windows program: its output, without CRs, in $out and its exit status in $status. The
# output goes through a file: a pipe would wait for every Wine process that inherited it.
run() {
  status=0
  "$root/scripts/wine-run.sh" "$arch" "$@" </dev/null >"$work/output" 2>&1 || status=$?
  out="$(tr -d '\r' <"$work/output")"
}
winpath() {
  run winepath -w "$1"
  printf '%s' "$out"
}
# expect_line OUT LINE WHAT: fails, naming WHAT, unless the output OUT holds the line LINE.
expect_line() {
  grep -qxF -- "$2" <<<"$1" || fail "$3: expected \"$2\", got: $(tr '\n' '|' <<<"$1")"
}

python3 -m zipfile -e "$zip" "$work/unpacked"
top="$(ls -A "$work/unpacked")"
[ "$top" = "Sorvane-$version" ] || fail "holds $(tr '\n' ' ' <<<"$top")instead of one folder Sorvane-$version"
dir="$work/unpacked/Sorvane-$version"
[ -d "$dir" ] || exit 1

forums=()
for path in "$dir"/*; do
  name="${path##*/}"
  case "$name" in
    Sorvane.exe | sorvane-import.exe | README.txt | LICENSE) ;;
    FORUM*.IDX)
      forums+=("$(sed -E 's/^FORUM([0-9]+)\.IDX$/\1/' <<<"$name")")
      [ -f "$dir/${name%.IDX}.DAT" ] || fail "$name has no data file"
      ;;
    FORUM*.DAT) [ -f "$dir/${name%.DAT}.IDX" ] || fail "$name has no index file" ;;
    *) fail "holds a file it should not: $name" ;;
  esac
done
for name in Sorvane.exe sorvane-import.exe README.txt LICENSE; do
  [ -f "$dir/$name" ] || fail "has no $name"
done
[ "${#forums[@]}" -gt 0 ] || fail "has no sample archive"

for name in README.txt LICENSE; do
  [ -f "$dir/$name" ] || continue
  lastBytes="$(tail -c 2 "$dir/$name" | od -An -tx1 | tr -d ' ')"
  if grep -qv $'\r$' "$dir/$name" || [ "$lastBytes" != 0d0a ]; then
    fail "$name has a line that does not end in CR LF"
  fi
  if LC_ALL=C grep -q $'[^\t\r -~]' "$dir/$name"; then fail "$name is not plain ASCII text"; fi
done
grep -q "^Sorvane $version"$'\r$' "$dir/README.txt" || fail "README.txt does not begin with Sorvane $version"

"$root/tests/exe/check_exe.sh" "$objdump" "$arch" gui "$dir/Sorvane.exe" \
  "$root/tests/exe/exports.txt" || fail "Sorvane.exe is not as built"
"$root/tests/exe/check_exe.sh" "$objdump" "$arch" console "$dir/sorvane-import.exe" ||
  fail "sorvane-import.exe is not as built"

if ! problem="$(sorvane_loader_problem "$arch")"; then
  echo "check-release.sh: $(basename "$zip"): not run: $problem"
  exit "$failed"
fi

numbers="$(awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 }' <<<"$version")"
for name in Sorvane.exe sorvane-import.exe; do
  run "$probe" version "$(winpath "$dir/$name")"
  for line in "numbers=$numbers" "FileVersion=$version" "ProductVersion=$version" \
              "OriginalFilename=$name"; do
    expect_line "$out" "$line" "the version block of $name"
  done
done
run "$dir/sorvane-import.exe" --version
expect_line "$out" "sorvane-import $version" "sorvane-import.exe --version"

# Started as from Explorer, without arguments, but from another folder: the archive it opens is
# the one beside it.
cd "$work"
run "$probe" window "$(winpath "$dir/Sorvane.exe")" "${forums[@]}"
expect_line "$out" "caption=Sorvane $version" "the main window"
[ "$(grep -c '^forum [0-9]*=.' <<<"$out")" -eq 15 ] || fail "the forum list does not name 15 forums: $out"
for forum in "${forums[@]}"; do
  expect_line "$out" "topics $forum=$(wc -l <"$dir/FORUM$forum.IDX") Topic(s)" "sample forum $forum"
done
expect_line "$out" "exit=0" "closing the main window"

# A new archive folder, with a space in its name as Windows folders often have.
mail="$work/My Mail"
mkdir "$mail"
sent="$(grep -c '^From ' "$mbox")"
run "$dir/sorvane-import.exe" --archive "$(winpath "$mail")" --forum 1 "$(winpath "$mbox")"
[ "$status" -eq 0 ] || fail "sorvane-import.exe failed ($status): $out"
# Every message of the mbox accounted for: imported, or a duplicate of one imported.
counts="$(sed -nE \
  's/.*: ([0-9]+) imported, ([0-9]+) skipped as duplicates, ([0-9]+) skipped as unreadable.*/\1 \2 \3/p' \
  <<<"$out")"
read -r messages duplicates unreadable <<<"${counts:-0 0 0}"
if [ "$messages" -eq 0 ] || [ "$((messages + duplicates))" -ne "$sent" ] || [ "$unreadable" -ne 0 ]; then
  fail "sorvane-import.exe did not import the $sent messages of $(basename "$mbox"): $out"
fi
[ "$(wc -l <"$mail/FORUM1.IDX" 2>/dev/null || echo 0)" -eq "$messages" ] ||
  fail "the new forum does not index the $messages messages imported"
listName="$(tr -d '\r' 2>/dev/null <"$mail/Forums.ini" |
  awk '/^\[/ { forums = tolower($0) == "[forums]" } forums && sub(/^1=/, "")')"
[ -n "$listName" ] || fail "the import named no forum in Forums.ini"
run "$probe" window "$(winpath "$dir/Sorvane.exe")" --folder "$(winpath "$mail")" 1
expect_line "$out" "forum 1=$listName" "the imported forum's name"
expect_line "$out" "topics 1=$messages Topic(s)" "the imported forum"
expect_line "$out" "exit=0" "closing the main window on the imported archive"

if [ "$failed" -eq 0 ]; then
  echo "check-release.sh: $(basename "$zip") runs: the sample's ${#forums[@]} forums listed," \
       "$messages messages imported and listed"
fi
exit "$failed"
