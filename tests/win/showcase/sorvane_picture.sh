# Sourced by the picture scripts, from the top of the checkout: imports the list sample into a
# fresh archive and starts Sorvane on it on a virtual display of its own under Wine.

source scripts/common.sh
sorvane_choose_archs
arch="${SORVANE_ARCHS%% *}"
work="$SORVANE_BUILD/pictures"

# A fresh archive at DIR holding the list sample as forum 1.
picture_archive() {
  rm -rf "$1"
  mkdir -p "$1"
  "$SORVANE_BUILD/native/tools/sorvane_import/sorvane-import" --quiet --archive "$1" \
    --forum 1 --encoding windows-1252 --name "B.A.T.M.A.N. developers" tests/data/mail/batman-700.mbox
}

# Sorvane started on the archive at DIR in a 1024 x 768 Wine desktop on a new virtual display;
# sets window (its X window). Wine and the display are stopped when the script ends.
picture_start_sorvane() {
  trap 'sorvane_stop_wine run "$arch"; sorvane_stop_xvfb' EXIT
  sorvane_start_xvfb
  sorvane_ensure_prefix run "$arch"
  sorvane_warm_wine run "$arch"
  sorvane_wine_env run "$arch"
  "$WINELOADER" 'C:\windows\system32\explorer.exe' /desktop=Sorvane,1024x768 \
    "$SORVANE_BUILD/$arch/bin/Sorvane.exe" "$("$WINELOADER" winepath -w "$1")" \
    >/dev/null 2>&1 &
  window="$(timeout 60 xdotool search --sync --name '^Sorvane [0-9]' | head -n1)"
  sleep 2
}

# X Y WIDTH HEIGHT of an X window.
picture_geometry() {
  local info
  info="$(xwininfo -id "$1")"
  echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")" \
       "$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")" \
       "$(awk '/Width:/ {print $2}' <<<"$info")" "$(awk '/Height:/ {print $2}' <<<"$info")"
}
