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

# Starts a D-Bus daemon of our own, which writes its address to the file given; sets bus_address.
start_private_bus() {
    dbus-daemon --session --nofork --print-address=1 >"$1" 2>/dev/null &
    started_pids+=($!)
    until_true test -s "$1" || fail "no D-Bus daemon"
    bus_address=$(head -n 1 "$1")
}
