# A display with two monitors side by side, for the suite that tests the clock across monitors.
# Sourced after common.sh, on the display start_display made. Xvfb alone cannot do this: its
# Xinerama heads all sit at the origin. A nested Xephyr places its heads where its -screen options
# say; without RandR there, Wine takes its monitors from Xinerama instead of RandR's one output.
TWO_MONITOR_LAYOUT=(-screen 1280x1024+0+0 -screen 1024x768+1280+0)

# Starts the nested server with its own openbox and exports DISPLAY for it. Wine reads the
# monitors when its server starts, so this stops the running one first.
start_two_monitor_display() {
    local n=120
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    wineserver -k 2>/dev/null || true
    Xephyr ":$n" +xinerama -extension RANDR "${TWO_MONITOR_LAYOUT[@]}" -nolisten tcp -noreset \
        >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    openbox --sm-disable >/dev/null 2>&1 &
    started_pids+=($!)
    for i in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    prestart_wine
}
