#!/usr/bin/env bash
# check_exe.sh EXE EXPORTS: checks the PE image of EXE and that it exports every name listed
# in the file EXPORTS (one a line; # starts a comment).
set -euo pipefail
exe="$1"
exports="$2"
dump="$(i686-w64-mingw32-objdump -p "$exe")"
fail=0
grep -q 'file format pei-i386' <<<"$dump" || { echo "not a PE32 i386 image"; fail=1; }
grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$dump" || { echo "not a GUI subsystem program"; fail=1; }
if grep -Ei 'DLL Name: (libgcc|libstdc|libwinpthread)' <<<"$dump"; then
  echo "imports a MinGW runtime DLL"; fail=1
fi
while read -r name; do
  name="${name%%#*}"; name="${name// /}"
  [ -z "$name" ] && continue
  if ! grep -Eq "\]\s+$name$" <<<"$dump"; then echo "export missing: $name"; fail=1; fi
done <"$exports"
[ "$fail" -eq 0 ] && echo "Sorvane.exe image checks passed"
exit "$fail"
