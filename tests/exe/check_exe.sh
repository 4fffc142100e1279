#!/usr/bin/env bash
# check_exe.sh OBJDUMP ARCH EXE EXPORTS: checks the PE image of EXE for ARCH (win32: PE32 for
# i386; win64: PE32+ for x86-64), and that it exports every name listed in the file EXPORTS
# (one a line; # starts a comment) undecorated.
set -euo pipefail
objdump="$1"
arch="$2"
exe="$3"
exports="$4"
case "$arch" in
  win32) format='pei-i386'; magic='010b'; label="PE32 i386" ;;
  win64) format='pei-x86-64'; magic='020b'; label="PE32+ x86-64" ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
dump="$("$objdump" -p "$exe")"
fail=0
grep -q "file format $format\$" <<<"$dump" || { echo "not a $label image"; fail=1; }
grep -Eq "^Magic[[:space:]]+$magic" <<<"$dump" || { echo "optional header is not $label"; fail=1; }
grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$dump" || { echo "not a GUI subsystem program"; fail=1; }
if grep -Ei 'DLL Name: (libgcc|libstdc|libwinpthread)' <<<"$dump"; then
  echo "imports a MinGW runtime DLL"; fail=1
fi
while read -r name; do
  name="${name%%#*}"; name="${name// /}"
  [ -z "$name" ] && continue
  if ! grep -Eq "\]\s+$name$" <<<"$dump"; then echo "export missing: $name"; fail=1; fi
done <"$exports"
[ "$fail" -eq 0 ] && echo "Sorvane.exe ($label) image checks passed"
exit "$fail"
