#!/usr/bin/env bash
# check_exe.sh OBJDUMP ARCH SUBSYSTEM EXE [EXPORTS]: checks the PE image of EXE for ARCH (win32:
# PE32 for i386; win64: PE32+ for x86-64) and SUBSYSTEM (gui or console); that it imports no DLL
# but those Windows itself ships (no MinGW runtime DLL, no zlib1.dll: nothing to put beside
# it); that its header carries no link time (the same sources give the same bytes); and that it
# exports every name listed in the file EXPORTS (one a line; # starts a comment) undecorated.
set -euo pipefail
objdump="$1"
arch="$2"
subsystem="$3"
exe="$4"
exports="${5:-}"
case "$arch" in
  win32) format='pei-i386'; magic='010b'; label="PE32 i386" ;;
  win64) format='pei-x86-64'; magic='020b'; label="PE32+ x86-64" ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
case "$subsystem" in
  gui) subsystemNumber=2 ;;
  console) subsystemNumber=3 ;;
  *) echo "unknown subsystem: $subsystem"; exit 2 ;;
esac
# DLLs of every Windows since XP.
systemDlls=(advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
            oleaut32.dll shell32.dll shlwapi.dll user32.dll usp10.dll version.dll winspool.drv
            ws2_32.dll)
dump="$(TZ=UTC "$objdump" -p "$exe")"
name="$(basename "$exe")"
fail=0
grep -q "file format $format\$" <<<"$dump" || { echo "not a $label image"; fail=1; }
grep -Eq "^Magic[[:space:]]+$magic" <<<"$dump" || { echo "optional header is not $label"; fail=1; }
grep -Eq "^Subsystem[[:space:]]+0*${subsystemNumber}[[:space:]]" <<<"$dump" ||
  { echo "not a $subsystem subsystem program"; fail=1; }
grep -Eq '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' <<<"$dump" ||
  { echo "the header carries a link time: $(grep '^Time/Date' <<<"$dump")"; fail=1; }
while read -r dll; do
  case " ${systemDlls[*]} " in
    *" ${dll,,} "*) ;;
    *) echo "imports a DLL that Windows does not ship: $dll"; fail=1 ;;
  esac
done < <(sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' <<<"$dump")
if [ -n "$exports" ]; then
  while read -r wanted; do
    wanted="${wanted%%#*}"; wanted="${wanted// /}"
    [ -z "$wanted" ] && continue
    if ! grep -Eq "\]\s+$wanted$" <<<"$dump"; then echo "export missing: $wanted"; fail=1; fi
  done <"$exports"
fi
[ "$fail" -eq 0 ] && echo "$name ($label, $subsystem) image checks passed"
exit "$fail"
