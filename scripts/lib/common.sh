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

# Raised whenever the set-up below changes, so a prefix made by an earlier version of these
# scripts is brought up to date in place instead of keeping what it was given then.
HORALET_PREFIX_VERSION=2

# Creates the prefix once and keeps its set-up current; later calls find the marker and return.
ensure_wine_prefix() {
    local marker="$WINEPREFIX/.horalet-ready"
    [ "$(cat "$marker" 2>/dev/null)" = "$HORALET_PREFIX_VERSION" ] && return 0
    if [ ! -f "$marker" ]; then
        mkdir -p "$WINEPREFIX"
        echo "creating Wine prefix in $WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
        wineserver -w
    else
        echo "updating Wine prefix in $WINEPREFIX"
    fi
    map_japanese_ui_fonts
    echo "$HORALET_PREFIX_VERSION" >"$marker"
}

# Wine draws menus, message boxes and captions with "MS Shell Dlg" (its non-client metrics ask for
# it, in the ANSI character set), which it maps to Tahoma and, without that, to a Latin-only
# font: Japanese comes out as boxes. Every name its user interface or our dialogs ask for goes to
# the installed IPA fonts instead, whatever character set is asked with it.
map_japanese_ui_fonts() {
    local reg="$WINEPREFIX/fonts.reg"
    {
        printf '\xff\xfe'
        sed 's/$/\r/' <<'REG' | iconv -f UTF-8 -t UTF-16LE
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"
"Tahoma"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
REG
    } >"$reg"
    # A Wine server kept running for this prefix (scripts/dev-session, a clock of scripts/run)
    # never ends, and holds the change for every program started after this; one started here
    # is waited for, so the caller can make its own server persistent.
    local running
    running=$(wine_server_pid)
    wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
    [ -n "$running" ] || wineserver -w
}

# The PID of the Wine server of this prefix, if one runs: the server detaches when it starts, and
# is told apart from other prefixes' servers by the prefix in its environment.
wine_server_pid() {
    local dir
    for dir in /proc/[0-9]*; do
        case $(readlink "$dir/exe" 2>/dev/null) in */wineserver*) ;; *) continue ;; esac
        if tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "${dir#/proc/}"
            return 0
        fi
    done
    return 0
}

# The first display number from $1 on that no server holds.
free_display() {
    local n=$1
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    echo "$n"
}

# A cookie of our own for display :$1, in the file the server about to start there reads: a
# process elsewhere on the machine left with this display's number from an earlier server must
# not draw on it, grab it or move its pointer.
add_display_cookie() {
    [ -n "${display_auth:-}" ] || display_auth=$(mktemp "${TMPDIR:-/tmp}/horalet-xauth.XXXXXX")
    xauth -q -f "$display_auth" add ":$1" . "$(mcookie)"
    export XAUTHORITY="$display_auth"
}

# Waits for the server on $DISPLAY to answer, then starts openbox there and waits for it.
start_window_manager() {
    local i
    for i in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    # No screen saver starting ten minutes into a long run or a benchmark.
    xset s off 2>/dev/null || true
    openbox --sm-disable >/dev/null 2>&1 &
    started_pids+=($!)
    for i in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# Starts a private Xvfb with openbox on a free display and exports DISPLAY. With "tray" it also
# starts an XEmbed tray host; only the Linux suites ask for one, since Wine docks its own icons
# into any tray on its display.
start_display() {
    local n=90 pid i
    while :; do
        n=$(free_display "$n")
        add_display_cookie "$n"
        Xvfb ":$n" -auth "$display_auth" -screen 0 1280x1024x24 -nolisten tcp -noreset \
            >/dev/null 2>&1 &
        pid=$!
        # Scripts started together can pick the same free number: the server that finds the
        # number taken ends, and its script tries the next one. Ours answers to our cookie.
        for i in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && break
        wait "$pid" 2>/dev/null || true
        n=$((n + 1))
    done
    started_pids+=("$pid")
    export DISPLAY=":$n"
    start_window_manager
    xsetroot -solid '#336699' 2>/dev/null || true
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

# Whether the Wine server $1 stays when its last client has gone. Debian's wrapper starts every
# server with -p0, the one a Wine program starts by itself included; a later -p or -pN wins.
wine_server_persistent() {
    tr '\0' '\n' 2>/dev/null <"/proc/$1/cmdline" | grep -qE '^-p([1-9][0-9]*)?$'
}

# Wine's background services inherit the stdout of the first Wine process: start them first,
# detached, so no test waits for them. The server is made persistent: one that ends whenever no
# Wine program happens to run takes down the services and the desktop with it, and a program
# started in that instant ends at once without a word.
prestart_wine() {
    local running
    running=$(wine_server_pid)
    if [ -n "$running" ] && ! wine_server_persistent "$running"; then
        # A passing server of programs still running: it ends with them.
        timeout 60 wineserver -w 2>/dev/null || true
        running=$(wine_server_pid)
    fi
    # A persistent server that already runs (a session's, scripts/dev-session) serves as it is,
    # and stays when this script ends.
    if [ -z "$running" ] && wineserver -p 2>/dev/null; then
        wine_server_ours=1
    fi
    wine wineboot </dev/null >/dev/null 2>&1
}

stop_started() {
    # Only the server prestart_wine started here: a script that merely ran beside the Wine suites
    # (a Linux end-to-end test) must not end theirs. Waited for, so a session started right after
    # this one gets a persistent server of its own instead of finding this one on its way out.
    if [ -n "${wine_server_ours:-}" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        wine_server_ours=""
    fi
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
