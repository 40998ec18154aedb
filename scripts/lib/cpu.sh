# CPU counters for the benchmarks, from the scheduler's own accounting. Sourced, not run.

# Nanoseconds on a CPU of every thread of the given processes together, summed in the shell's
# 64-bit arithmetic: awk's printf "%d" stops at 2147483647 in mawk, so a process past 2.15 s of
# CPU in all would read the same before and after a round.
cpu_ns() {
    local total=0 pid file ns rest
    for pid in "$@"; do
        for file in /proc/"$pid"/task/*/schedstat; do
            read -r ns rest 2>/dev/null <"$file" || continue
            total=$((total + ns))
        done
    done
    echo "$total"
}

# require_moved WHAT PID BEFORE AFTER: ends the benchmark when a counter that must move did not,
# rather than print a figure of 0 for a process that ended or was never read.
require_moved() {
    [ "$4" -gt "$3" ] && return 0
    echo "error: the CPU counter of $1 (PID $2) did not move: $3 ns before the round, $4 after" >&2
    exit 1
}
