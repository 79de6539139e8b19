#!/usr/bin/env bash
# How much CPU a full-screen program burns while nobody types: runs it in a
# private 80x25 tmux pane, waits until it has drawn, lets it sit for SECONDS
# and reports the CPU time (user + system) it used meanwhile.
#
#   idle_cpu.sh [-s SECONDS] [-m MAX_CPU_SECONDS] BINARY [ARGS...]
#
# The program runs in the current directory. Prints "idle cpu: X s in N s";
# exits 1 when X exceeds MAX (default: no limit) or the program died.
set -u
seconds=10
max=""
while getopts "s:m:" opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        m) max=$OPTARG ;;
        *) echo "usage: $0 [-s SECONDS] [-m MAX_CPU_SECONDS] BINARY [ARGS...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
(($# >= 1)) || { echo "usage: $0 [-s SECONDS] [-m MAX_CPU_SECONDS] BINARY [ARGS...]" >&2; exit 2; }
. "$(dirname "$0")/tmux_lib.sh"

command_line="exec env TERM=xterm-256color"
for arg in "$@"; do command_line+=" $(printf '%q' "$arg")"; done
start_session "$command_line"

pid=$(pane_flag pane_pid)
deadline=$((SECONDS + 10))
until [[ -n $(screen_text | tr -d '[:space:]') ]]; do
    ((SECONDS <= deadline)) || fail "the program drew nothing"
    sleep 0.05
done
sleep 0.5   # let start-up work finish

# utime and stime, in clock ticks: fields 14 and 15, counted after the ")" of the name
# (state is field 3).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != [ZX] ]] || return 1   # exited, not yet reaped
    awk '{ print $12 + $13 }' <<<"$stat"
}
before=$(cpu_ticks) || fail "the program is not running"
sleep "$seconds"
after=$(cpu_ticks) || fail "the program died while idle"
used=$(awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }')
echo "idle cpu: $used s in $seconds s"
if [[ -n $max ]] && awk -v u="$used" -v m="$max" 'BEGIN { exit !(u > m) }'; then
    echo "FAIL: more than $max s of CPU while idle"
    exit 1
fi
