# A display with two monitors side by side, for the suite that tests the clock across monitors.
# Sourced after common.sh, on the display start_display made. Xvfb alone cannot do this: its
# Xinerama heads all sit at the origin. A nested Xephyr places its heads where its -screen options
# say; without RandR there, Wine takes its monitors from Xinerama instead of RandR's one output.
TWO_MONITOR_LAYOUT=(-screen 1280x1024+0+0 -screen 1024x768+1280+0)

# Starts the nested server with its own openbox and exports DISPLAY for it. Wine reads the
# monitors when its server starts, so this stops the running one first.
start_two_monitor_display() {
    local n
    n=$(free_display 120)
    wineserver -k 2>/dev/null || true
    # Gone before the next one starts, or that one would be refused and Wine would run on a
    # server that ends whenever no program of it runs.
    wineserver -w 2>/dev/null || true
    add_display_cookie "$n"
    # A client of the current display, which it opens with that one's cookie from the same file.
    Xephyr ":$n" -auth "$display_auth" +xinerama -extension RANDR "${TWO_MONITOR_LAYOUT[@]}" \
        -nolisten tcp -noreset >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$n"
    start_window_manager
    prestart_wine
}
