# Shared by the project's scripts: where things live and how the Wine session is set up.
# Sourced, not run.

HORALET_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$HORALET_ROOT/build/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko set-up: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

started_pids=()

# The Linux clock the native preset builds.
native_program() {
    echo "$HORALET_ROOT/build/native/linux/horalet"
}

# The one version of the program: the project's, which the version resource also shows.
project_version() {
    sed -nE 's/^project\(horalet VERSION ([0-9.]+)[ )].*/\1/p' "$HORALET_ROOT/CMakeLists.txt"
}

# Creates the prefix once; later calls find the marker and return at once.
ensure_wine_prefix() {
    [ -f "$WINEPREFIX/.horalet-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    echo "creating Wine prefix in $WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # Dialogs ask for the Japanese UI font by its Windows name; map it to the installed IPA font.
    local reg="$WINEPREFIX/fonts.reg"
    {
        printf '\xff\xfe'
        printf 'Windows Registry Editor Version 5.00\r\n\r\n%s\r\n"%s"="IPAPGothic"\r\n"%s"="IPAGothic"\r\n' \
            '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
            'ＭＳ Ｐゴシック' 'ＭＳ ゴシック' | iconv -f UTF-8 -t UTF-16LE
    } >"$reg"
    wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.horalet-ready"
}

# Starts a private Xvfb with openbox on a free display and exports DISPLAY. With "tray" it also
# starts an XEmbed tray host; only the Linux suites ask for one, since Wine docks its own icons
# into any tray on its display.
start_display() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    # A cookie of our own: a process elsewhere on the machine left with this display's number
    # from an earlier server must not draw on it, grab it or move its pointer.
    [ -n "${display_auth:-}" ] || display_auth=$(mktemp "${TMPDIR:-/tmp}/horalet-xauth.XXXXXX")
    xauth -q -f "$display_auth" add ":$n" . "$(mcookie)"
    export XAUTHORITY="$display_auth"
    Xvfb ":$n" -auth "$display_auth" -screen 0 1280x1024x24 -nolisten tcp -noreset \
        >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    # No screen saver starting ten minutes into a long run or a benchmark.
    xset s off 2>/dev/null || true
    openbox --sm-disable >/dev/null 2>&1 &
    started_pids+=($!)
    xsetroot -solid '#336699' 2>/dev/null || true
    for i in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    [ "${1:-}" = tray ] && start_tray
    return 0
}

# The tray host the Linux suites dock into, top right, out of the clock's default place.
start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
    started_pids+=($!)
    tray_pid=$!
    local i
    for i in $(seq 50); do
        xdotool search --onlyvisible --pid "$tray_pid" >/dev/null 2>&1 && break
        sleep 0.1
    done
}

# Wine's background services inherit the stdout of the first Wine process: start them first,
# detached, so no test waits for them.
prestart_wine() {
    wineserver -p
    wine wineboot </dev/null >/dev/null 2>&1
}

stop_started() {
    wineserver -k 2>/dev/null || true
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    started_pids=()
    [ -n "${display_auth:-}" ] && rm -f "$display_auth"
    display_auth=""
}
