# What the Linux end-to-end scripts share: the display helpers, a failure that ends the script,
# polling, a D-Bus daemon of their own, and every process they started ended on the way out.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/common.sh"

# The Japanese program unless a script asks for another language.
export LANGUAGE="${LANGUAGE:-ja}"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
started_pids=()
trap stop_started EXIT

# Polls a command for up to ten seconds.
until_true() {
    local i
    for i in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Whether process $1 shows a pop-up menu: Qt maps its menus override-redirect and, for a menu with
# no parent, types them as normal windows, so the override is what tells one from the clock.
popup_menu_shown() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$window" WM_NAME 2>/dev/null | grep -q '"horalet"' || return 0
    done
    return 1
}

# Starts a D-Bus daemon of our own, which writes its address to the file given; sets bus_address.
# The file of an earlier run is removed first and the address read only once its line is whole:
# the daemon's shell opens the file after this one goes on, and an old or still empty file would
# leave the address empty, which sends every client to the machine's own system bus.
start_private_bus() {
    rm -f "$1"
    dbus-daemon --session --nofork --print-address=1 >"$1" 2>/dev/null &
    started_pids+=($!)
    until_true grep -q ',guid=[0-9a-f]*$' "$1" || fail "no D-Bus daemon"
    bus_address=$(head -n 1 "$1")
}
