#!/usr/bin/env bash
# Reads back the jobs win_print_tests sent to the PDF queue: for each expectation file in the
# folder given, finds the PDF whose first line is the file's first line, compares its text
# (pages split by a form feed line), its page count and its title, and deletes the PDF.
set -uo pipefail
expect_dir="$1"

if [ -z "${CUPS_SERVER:-}" ]; then
  echo "no private CUPS server, so nothing was printed"
  exit 77
fi
shopt -s nullglob
expectations=("$expect_dir"/*.txt)
if [ ${#expectations[@]} -eq 0 ]; then
  echo "FAIL: no expectations in $expect_dir: did win_print_tests print?"
  exit 1
fi
# cups-pdf writes into the job owner's ~/PDF.
pdf_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"

# The PDF's text as the expectation files hold it: right-trimmed lines, the page-ending form
# feeds on lines of their own, none after the last page, no trailing empty lines.
pdf_text() {
  local text
  text="$(pdftotext -layout "$1" - 2>/dev/null | sed 's/[ \t\r]*$//')" || return 1
  text="${text%$'\f'}"
  while [[ $text == *$'\n' ]]; do text="${text%$'\n'}"; done
  printf '%s' "${text//$'\f'/$'\f\n'}"
}

# The PDF whose first line is MARKER, waiting a while for the spooler.
find_pdf() {
  local marker="$1" pdf first i
  for i in $(seq 100); do
    for pdf in "$pdf_dir"/TEMBA_Printout*.pdf; do
      first="$(pdftotext -l 1 -layout "$pdf" - 2>/dev/null | head -n 1 | sed 's/[ \t\r]*$//')"
      if [ "$first" = "$marker" ]; then
        echo "$pdf"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

failed=0
for file in "${expectations[@]}"; do
  name="$(basename "$file" .txt)"
  expected="$(cat "$file")"
  marker="${expected%%$'\n'*}"
  if ! pdf="$(find_pdf "$marker")"; then
    echo "FAIL $name: no PDF in $pdf_dir starts with \"$marker\""
    failed=1
    continue
  fi
  actual="$(pdf_text "$pdf")"
  pages="$(pdfinfo "$pdf" | sed -n 's/^Pages:[ ]*//p')"
  breaks="$(printf '%s' "$expected" | grep -c $'^\f$')"
  title="$(pdfinfo "$pdf" | sed -n 's/^Title:[ ]*//p')"
  if [ "$actual" != "$expected" ]; then
    echo "FAIL $name: the printed text differs (< expected, > printed)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -20
    failed=1
  elif [ "$pages" != "$((breaks + 1))" ]; then
    echo "FAIL $name: $pages pages, expected $((breaks + 1))"
    failed=1
  elif ! [[ $title =~ ^TEMBA\ Printout\ -\ [0-9]{2}-[0-9]{2}-[0-9]{4}\ -\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]]; then
    echo "FAIL $name: document title \"$title\""
    failed=1
  else
    echo "ok $name: $pages page(s)"
  fi
  rm -f "$pdf" "$file"
done
exit $failed
