# Shared by test.sh and run.sh: installing, building, the virtual display and the Wine prefixes.
# Source it from the project's root folder.

SORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SORVANE_BUILD="$SORVANE_ROOT/build"
SORVANE_JOBS="$(nproc 2>/dev/null || echo 2)"

sorvane_install_deps() {
  "$SORVANE_ROOT/scripts/install-deps.sh"
}

# Configures (once) and builds the native tree and the cross tree.
sorvane_build() {
  cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/native" -G Ninja >/dev/null
  cmake --build "$SORVANE_BUILD/native" -j "$SORVANE_JOBS"
  cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/win" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$SORVANE_ROOT/cmake/mingw-i686.cmake" >/dev/null
  cmake --build "$SORVANE_BUILD/win" -j "$SORVANE_JOBS"
}

# Starts Xvfb on a free display of its own choosing and exports DISPLAY.
sorvane_start_xvfb() {
  local fifo display
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  SORVANE_XVFB_PID=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}

sorvane_stop_xvfb() {
  if [ -n "${SORVANE_XVFB_PID:-}" ]; then
    kill "$SORVANE_XVFB_PID" 2>/dev/null || true
    wait "$SORVANE_XVFB_PID" 2>/dev/null || true
    SORVANE_XVFB_PID=""
  fi
}

# A display is usable when DISPLAY is set and answers.
sorvane_have_display() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# Environment of every Wine process: the project's own prefix NAME under build/wine, no debug
# output, no Mono or Gecko prompts, and a locale that makes the ANSI code page Windows-1252.
sorvane_wine_env() {
  export WINEPREFIX="$SORVANE_BUILD/wine/$1"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=C.UTF-8
}

# Creates the prefix NAME (test or run) when it is missing or its registry settings changed,
# from a base prefix made once.
sorvane_ensure_prefix() {
  local name="$1" base="$SORVANE_BUILD/wine/base" target="$SORVANE_BUILD/wine/$1" stamp
  # A prefix without settings of its own (run) has no .reg file of its own.
  stamp="$( (cat "$SORVANE_ROOT/scripts/wine-base.reg"
             cat "$SORVANE_ROOT/scripts/wine-$name.reg" 2>/dev/null || true) | sha1sum | cut -d' ' -f1)"
  [ "$(cat "$target/.sorvane-ready" 2>/dev/null)" = "$stamp" ] && return 0
  local baseStamp
  baseStamp="$(sha1sum <"$SORVANE_ROOT/scripts/wine-base.reg" | cut -d' ' -f1)"
  if [ "$(cat "$base/.sorvane-ready" 2>/dev/null)" != "$baseStamp" ]; then
    (
      sorvane_wine_env base
      wineserver -k >/dev/null 2>&1 || true
      rm -rf "$base"
      mkdir -p "$(dirname "$base")"
      wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
      # Debian's wine does not find its own fonts; without them every face falls back to a
      # proportional one.
      mkdir -p "$base/drive_c/windows/Fonts"
      cp /usr/share/wine/fonts/* "$base/drive_c/windows/Fonts/"
      wine regedit /S "$(winepath -w "$SORVANE_ROOT/scripts/wine-base.reg")" >/dev/null 2>&1 </dev/null
      wineserver -w
      echo "$baseStamp" >"$base/.sorvane-ready"
    )
  fi
  (
    sorvane_wine_env "$name"
    wineserver -k >/dev/null 2>&1 || true
  )
  rm -rf "$target"
  cp -a "$base" "$target"
  rm -f "$target/.sorvane-ready"
  if [ -f "$SORVANE_ROOT/scripts/wine-$name.reg" ]; then
    (
      sorvane_wine_env "$name"
      wine regedit /S "$(winepath -w "$SORVANE_ROOT/scripts/wine-$name.reg")" >/dev/null 2>&1 </dev/null
      wineserver -w
    )
  fi
  echo "$stamp" >"$target/.sorvane-ready"
}

# Starts the prefix's wineserver and its helper processes with their output sent nowhere, so
# that later Wine processes do not hand them a pipe that a reader then waits on.
sorvane_warm_wine() {
  (
    sorvane_wine_env "$1"
    wineserver -p >/dev/null 2>&1 </dev/null || true
    wine cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
  )
}

sorvane_stop_wine() {
  (
    sorvane_wine_env "$1"
    wineserver -k >/dev/null 2>&1 || true
  )
}

# A private CUPS server under build/cups with one PDF queue, "SorvanePDF", as its default
# printer; exports CUPS_SERVER so that Wine processes print there. cups-pdf puts each job into
# the job owner's ~/PDF. The machine's own CUPS configuration is never read or changed.
# The filters run as the lp user and must reach the spool, so the spool and temporary folders
# live in a folder of their own under /tmp: the checkout may sit below a folder only root can
# enter (a mktemp -d folder, say).
sorvane_start_cups() {
  local dir="$SORVANE_BUILD/cups" runtime i
  command -v cupsd >/dev/null && [ "$(id -u)" -eq 0 ] || return 0
  runtime="$(mktemp -d /tmp/sorvane-cups.XXXXXX)"
  SORVANE_CUPS_RUNTIME="$runtime"
  chmod 0755 "$runtime"
  mkdir -p "$dir/etc/ppd" "$runtime/spool" "$runtime/tmp" "$dir/cache" "$dir/state" "$dir/log"
  chown root:lp "$runtime/tmp" "$runtime/spool" && chmod 1770 "$runtime/tmp" &&
    chmod 0710 "$runtime/spool"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $runtime/spool
TempDir $runtime/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/etc/printcap
CONF
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >/dev/null 2>&1 </dev/null &
  SORVANE_CUPSD_PID=$!
  for i in $(seq 50); do [ -S "$dir/cups.sock" ] && break; sleep 0.1; done
  export CUPS_SERVER="$dir/cups.sock"
  # lpadmin warns that printer drivers are deprecated; its words go to the log folder.
  lpadmin -p SorvanePDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    2>>"$dir/log/lpadmin_log" && lpadmin -d SorvanePDF 2>>"$dir/log/lpadmin_log"
}

sorvane_stop_cups() {
  if [ -n "${SORVANE_CUPSD_PID:-}" ]; then
    kill "$SORVANE_CUPSD_PID" 2>/dev/null || true
    wait "$SORVANE_CUPSD_PID" 2>/dev/null || true
    SORVANE_CUPSD_PID=""
  fi
  if [ -n "${SORVANE_CUPS_RUNTIME:-}" ]; then
    rm -rf "$SORVANE_CUPS_RUNTIME"
    SORVANE_CUPS_RUNTIME=""
  fi
}
