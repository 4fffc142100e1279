# Shared by test.sh and run.sh: installing, building, the virtual display and the Wine prefixes.
# Source it from the project's root folder.

SORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SORVANE_BUILD="$SORVANE_ROOT/build"
SORVANE_JOBS="$(nproc 2>/dev/null || echo 2)"

sorvane_install_deps() {
  "$SORVANE_ROOT/scripts/install-deps.sh"
}

# The Windows builds: ARCH is win32 (i686, the release build) or win64 (x86-64). Each has its
# cross tree build/ARCH, its toolchain file and its own Wine loader and prefixes.
SORVANE_ALL_ARCHS="win32 win64"

sorvane_toolchain() {
  case "$1" in
    win32) echo "$SORVANE_ROOT/cmake/mingw-i686.cmake" ;;
    win64) echo "$SORVANE_ROOT/cmake/mingw-x86_64.cmake" ;;
    *) echo "unknown architecture: $1" >&2; return 1 ;;
  esac
}

# The Wine loader of ARCH, called by its own path: the wine wrapper picks the 32-bit loader
# whenever wine32 is installed, even for a 64-bit prefix.
sorvane_wine_loader() {
  case "$1" in
    win32) echo /usr/lib/wine/wine ;;
    win64) echo /usr/lib/wine/wine64 ;;
    *) echo "unknown architecture: $1" >&2; return 1 ;;
  esac
}

# Why the loader of ARCH cannot run here, or nothing (and status 0) when it runs. A kernel
# without IA32 emulation fails the 32-bit loader with "Exec format error".
sorvane_loader_problem() {
  local loader out
  loader="$(sorvane_wine_loader "$1")" || return 1
  if [ ! -x "$loader" ]; then
    echo "$loader is not installed"
    return 1
  fi
  if ! out="$("$loader" --version 2>&1 </dev/null)"; then
    # The shell's own complaint ends in the reason: "...: Exec format error".
    out="$(printf '%s' "$out" | tail -n 1)"
    echo "$loader cannot run here: ${out##*: }"
    return 1
  fi
}

# Chooses the architectures whose Win32 programs run: SORVANE_ARCHS (for example "win64")
# when set, else every one whose loader runs. Sets SORVANE_ARCHS and SORVANE_ARCHS_NOTE (one
# line saying what is tested and why anything is skipped); fails with a clear message when
# none can run.
sorvane_choose_archs() {
  local arch problem chosen="" skipped="" requested="${SORVANE_ARCHS:-}"
  if [ -n "$requested" ]; then
    for arch in $requested; do
      case " $SORVANE_ALL_ARCHS " in
        *" $arch "*) ;;
        *) echo "SORVANE_ARCHS: unknown architecture '$arch' (choose from: $SORVANE_ALL_ARCHS)" >&2
           return 1 ;;
      esac
      if ! problem="$(sorvane_loader_problem "$arch")"; then
        echo "SORVANE_ARCHS asks for $arch, but $problem" >&2
        return 1
      fi
      chosen="$chosen $arch"
    done
    for arch in $SORVANE_ALL_ARCHS; do
      case " $chosen " in *" $arch "*) ;; *) skipped="$skipped, $arch skipped: not in SORVANE_ARCHS" ;; esac
    done
  else
    for arch in $SORVANE_ALL_ARCHS; do
      if problem="$(sorvane_loader_problem "$arch")"; then
        chosen="$chosen $arch"
      else
        skipped="$skipped, $arch skipped: $problem"
      fi
    done
  fi
  chosen="${chosen# }"
  if [ -z "$chosen" ]; then
    echo "No Wine loader runs on this machine, so no Win32 test can run:${skipped#,}." >&2
    echo "Install wine64 (and wine32:i386 where the kernel runs 32-bit programs)." >&2
    return 1
  fi
  SORVANE_ARCHS="$chosen"
  SORVANE_ARCHS_NOTE="Win32 programs tested as ${chosen// / and }${skipped:+ (${skipped#, })}"
}

# Configures (once) and builds the native tree and the cross tree of every architecture, whole:
# an architecture that does not run here still has its Sorvane.exe image checked, and its tests
# compiled, so that what only one architecture's compiler refuses is caught on every machine.
sorvane_build() {
  local arch
  cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/native" -G Ninja >/dev/null
  cmake --build "$SORVANE_BUILD/native" -j "$SORVANE_JOBS"
  for arch in $SORVANE_ALL_ARCHS; do
    cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/$arch" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$(sorvane_toolchain "$arch")" >/dev/null
    cmake --build "$SORVANE_BUILD/$arch" -j "$SORVANE_JOBS"
  done
}

# The sample archive of a release zip, written into DIR by the sample generator COMMAND... (the
# native make_sample_archive, or a Windows build's run through Wine: both write the same bytes):
# forums 1 to 3, which leaves the others free for the user's own mail.
sorvane_release_sample() {
  local dir="$1" forum
  shift
  mkdir -p "$dir"
  for forum in 1 2 3; do "$@" --forum "$forum" --out "$dir" || return 1; done
}

# For the Wine benchmark scripts (NAME is the script's): installs, chooses the architecture
# (the 32-bit build where it runs, the 64-bit one otherwise), builds the benchmark program
# TARGET of tests/bench/win, and sets arch and bench_exe.
sorvane_build_wine_bench() {
  sorvane_install_deps
  sorvane_choose_archs
  arch="${SORVANE_ARCHS%% *}"
  echo "$1: $arch build ($SORVANE_ARCHS_NOTE)"
  cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$(sorvane_toolchain "$arch")" >/dev/null
  cmake --build "$SORVANE_BUILD/$arch" -j "$SORVANE_JOBS" --target "$2" >/dev/null
  bench_exe="$SORVANE_BUILD/$arch/tests/bench/win/$2.exe"
}

# For the search benchmark scripts (NAME is the script's): the search benchmark program, as
# above, and the native sample generator.
sorvane_build_bench_tools() {
  sorvane_build_wine_bench "$1" sorvane_search_bench
  cmake -S "$SORVANE_ROOT" -B "$SORVANE_BUILD/native" -G Ninja >/dev/null
  cmake --build "$SORVANE_BUILD/native" -j "$SORVANE_JOBS" --target make_sample_archive >/dev/null
}

# Makes (once) a sample archive in DIR with MESSAGES messages a forum and the generator's
# further ARGS; a DIR made with other arguments is made again.
sorvane_sample_archive() {
  local dir="$1" messages="$2" stamp
  shift 2
  stamp="$messages${*:+ $*}"
  if [ "$(cat "$dir/.messages" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    "$SORVANE_BUILD/native/tools/sample_archive/make_sample_archive" --messages "$messages" \
      "$@" --out "$dir"
    echo "$stamp" >"$dir/.messages"
  fi
}

# What the benchmark program runs in: a display (Xvfb, unless one answers) and the bench prefix
# of $arch, warmed and in the environment, and bench_out, a file for the output of the timed
# commands; all of it ends when the script exits.
sorvane_start_bench_wine() {
  bench_out="$(mktemp)"
  trap sorvane_stop_bench_wine EXIT
  if ! sorvane_have_display; then sorvane_start_xvfb; fi
  sorvane_ensure_prefix bench "$arch"
  sorvane_warm_wine bench "$arch"
  sorvane_wine_env bench "$arch"
}

sorvane_stop_bench_wine() {
  sorvane_stop_wine bench "$arch"
  sorvane_stop_xvfb
  rm -f "${bench_out:-}"
}

# The best of REPEAT runs of COMMAND in milliseconds, its output going to the file OUT (grep
# stops at its first match when it writes to /dev/null). The machine is shared: the best run is
# the one least disturbed.
sorvane_best_ms() {
  local repeat="$1" out="$2" i start end
  shift 2
  for ((i = 0; i < repeat; i++)); do
    # Microseconds, read without starting a process.
    start="${EPOCHREALTIME/[.,]/}"
    "$@" >"$out" 2>/dev/null || true
    end="${EPOCHREALTIME/[.,]/}"
    echo $((10#$end - 10#$start))
  done | sort -n | head -n 1 | awk '{printf "%.1f", $1 / 1000}'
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

# Environment of every Wine process: the project's own prefix NAME of ARCH under
# build/wine/ARCH, its loader (WINELOADER, which child processes such as explorer.exe use
# too), no debug output, no Mono or Gecko prompts, and a locale that makes the ANSI code page
# Windows-1252. Wine programs are started as "$WINELOADER" program.
sorvane_wine_env() {
  local name="$1" arch="${2:-win32}"
  export WINEPREFIX="$SORVANE_BUILD/wine/$arch/$name"
  export WINEARCH="$arch"
  WINELOADER="$(sorvane_wine_loader "$arch")"
  export WINELOADER
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=C.UTF-8
}

# Creates the prefix NAME (test or run) of ARCH when it is missing or its registry settings
# changed, from a base prefix of ARCH made once.
sorvane_ensure_prefix() {
  local name="$1" arch="${2:-win32}" stamp baseStamp base target
  base="$SORVANE_BUILD/wine/$arch/base"
  target="$SORVANE_BUILD/wine/$arch/$name"
  # A prefix without settings of its own (run) has no .reg file of its own.
  stamp="$( (cat "$SORVANE_ROOT/scripts/wine-base.reg"
             cat "$SORVANE_ROOT/scripts/wine-$name.reg" 2>/dev/null || true) | sha1sum | cut -d' ' -f1)"
  [ "$(cat "$target/.sorvane-ready" 2>/dev/null)" = "$stamp" ] && return 0
  baseStamp="$(sha1sum <"$SORVANE_ROOT/scripts/wine-base.reg" | cut -d' ' -f1)"
  if [ "$(cat "$base/.sorvane-ready" 2>/dev/null)" != "$baseStamp" ]; then
    (
      sorvane_wine_env base "$arch"
      wineserver -k >/dev/null 2>&1 || true
      rm -rf "$base"
      mkdir -p "$(dirname "$base")"
      if ! "$WINELOADER" wineboot -i >/dev/null 2>&1 </dev/null; then
        echo "Making the $arch Wine prefix failed: $WINELOADER wineboot -i" >&2
        exit 1
      fi
      wineserver -w
      # Debian's wine does not find its own fonts; without them every face falls back to a
      # proportional one.
      mkdir -p "$base/drive_c/windows/Fonts"
      cp /usr/share/wine/fonts/* "$base/drive_c/windows/Fonts/"
      # wine-base.reg also links the faces forum text is drawn in ("Tahoma" for the lists,
      # "Courier New" for the viewer and printing) to the system's DejaVu, Noto CJK and Symbola
      # fonts, which Wine finds through fontconfig, as Windows links its faces to the fonts of
      # other scripts: Cyrillic, Greek, CJK and symbols then show instead of empty boxes.
      "$WINELOADER" regedit /S "$("$WINELOADER" winepath -w "$SORVANE_ROOT/scripts/wine-base.reg")" \
        >/dev/null 2>&1 </dev/null
      wineserver -w
      echo "$baseStamp" >"$base/.sorvane-ready"
    )
  fi
  (
    sorvane_wine_env "$name" "$arch"
    wineserver -k >/dev/null 2>&1 || true
  )
  rm -rf "$target"
  cp -a "$base" "$target"
  rm -f "$target/.sorvane-ready"
  if [ -f "$SORVANE_ROOT/scripts/wine-$name.reg" ]; then
    (
      sorvane_wine_env "$name" "$arch"
      "$WINELOADER" regedit /S "$("$WINELOADER" winepath -w "$SORVANE_ROOT/scripts/wine-$name.reg")" \
        >/dev/null 2>&1 </dev/null
      wineserver -w
    )
  fi
  echo "$stamp" >"$target/.sorvane-ready"
}

# Starts the prefix's wineserver and its helper processes with their output sent nowhere, so
# that later Wine processes do not hand them a pipe that a reader then waits on.
sorvane_warm_wine() {
  (
    sorvane_wine_env "$1" "${2:-win32}"
    wineserver -p >/dev/null 2>&1 </dev/null || true
    "$WINELOADER" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
  )
}

sorvane_stop_wine() {
  (
    sorvane_wine_env "$1" "${2:-win32}"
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
