#!/usr/bin/env bash
# The real terminal in tmux: keys, mouse, resize, colours, the shell's
# suspend and resume, and the terminal put back after a normal exit and after
# a signal. Usage: tmux_test.sh TERM_DEMO_BINARY
set -u
DEMO=$(realpath "$1")
. "$(dirname "$0")/tmux_lib.sh"

WORK=$(mktemp -d)
trap 'stop_tmux; rm -rf "$WORK"' EXIT

# The pane runs the demo, then reports how it ended and whether the terminal
# is back in its normal (canonical, echoing) mode, and stays open.
cat >"$WORK/run.sh" <<EOF
ulimit -c 0
TERM=\$1 LC_ALL=\${2:-C.UTF-8} "$DEMO"
echo "EXITED:\$?"
if stty -a | grep -q ' icanon' && stty -a | grep -q ' echo '; then echo "TTY:COOKED"; else echo "TTY:RAW"; fi
exec sleep 600
EOF

start_demo() {
    start_session "sh $WORK/run.sh ${1:-xterm-256color} ${2:-C.UTF-8}"
    wait_for "Quillory terminal demo"
}

# After the demo is gone: normal screen, mouse reporting off, cursor shown, modes back.
expect_restored() {
    wait_for "EXITED:"
    wait_for "TTY:"
    screen_text | grep -q "TTY:COOKED" || fail "$1: terminal modes not restored"
    [[ $(pane_flag mouse_any_flag) == 0 ]] || fail "$1: mouse reporting left on"
    [[ $(pane_flag alternate_on) == 0 ]] || fail "$1: alternate screen not left"
    [[ $(pane_flag cursor_flag) == 1 ]] || fail "$1: cursor left hidden"
}

demo_pid() { screen_text | sed -n 's/.* pid \([0-9][0-9]*\).*/\1/p' | head -n 1; }

# --- drawing: colours, box and wide characters -------------------------------------
start_demo
wait_for "size 80x25 colors 16"
wait_for "╔══╗ 魔法 ök"
[[ $(pane_flag mouse_any_flag) == 1 ]] || fail "mouse reporting not enabled"
[[ $(pane_flag alternate_on) == 1 ]] || fail "not on the alternate screen"
title=$(tm capture-pane -e -p -t "$SESSION" | head -n 1)
# Yellow (bright) on blue: fg 93 and bg 44 in tmux's rendering.
[[ $title == *"[93m"*"[44m"*"Quillory"* || $title == *"93;44m"*"Quillory"* ]] ||
    fail "title not yellow on blue: $(printf '%q' "$title")"

# --- keys ----------------------------------------------------------------------------
send_and_expect() {
    local expect=$1
    shift
    tm send-keys -t "$SESSION" "$@"
    wait_for "$expect"
}
send_and_expect "key 3E00 mods 0000" F4
send_and_expect "key 2D00 mods 0008" M-x
send_and_expect "key 4800 mods 0000" Up
send_and_expect "key 7300 mods 0004" C-Left
send_and_expect "key 4D00 mods 0003" S-Right
send_and_expect "key 5300 mods 0000" DC
send_and_expect "key 4000 mods 0000" F6
send_and_expect "key 011B mods 0000" Escape
send_and_expect "key 0061 mods 0000 text [a]" a
send_and_expect "key 0000 mods 0000 text [é]" -l é

# --- mouse: press, drag, release, wheel as SGR reports -------------------------------
send_and_expect "down 9,4 button 1 buttons 1" -l $'\e[<0;10;5M'
send_and_expect "move 12,6 button 1 buttons 1" -l $'\e[<32;13;7M'
send_and_expect "up 12,6 button 1 buttons 0" -l $'\e[<0;13;7m'
send_and_expect "wheel down 2,2" -l $'\e[<65;3;3M'

# --- resize ----------------------------------------------------------------------------
tm resize-window -t "$SESSION" -x 100 -y 30
wait_for "resize 100x30"
wait_for "size 100x30"
corner=$(screen_text | sed -n '30p')
[[ ${#corner} -eq 100 && ${corner: -1} == "#" ]] || fail "bottom-right corner not drawn after resize"

# --- the shell: leave full-screen mode and come back ---------------------------------
tm send-keys -t "$SESSION" F2
wait_for "suspended: type a line"
[[ $(pane_flag mouse_any_flag) == 0 ]] || fail "mouse reporting on while suspended"
[[ $(pane_flag alternate_on) == 0 ]] || fail "alternate screen kept while suspended"
tm send-keys -t "$SESSION" "back" Enter
wait_for "resumed"
[[ $(pane_flag mouse_any_flag) == 1 ]] || fail "mouse reporting not back after resume"
send_and_expect "key 3D00 mods 0000" F3

# --- normal exit ---------------------------------------------------------------------
tm send-keys -t "$SESSION" C-q
expect_restored "exit"
screen_text | grep -q "EXITED:0" || fail "demo did not exit cleanly"

# --- exit() with the terminal still open ---------------------------------------------
start_demo
tm send-keys -t "$SESSION" F10
expect_restored "exit()"
screen_text | grep -q "EXITED:3" || fail "exit() path: wrong status"

# --- ending and crash signals ----------------------------------------------------------
for sig in TERM INT HUP SEGV; do
    start_demo
    pid=$(demo_pid)
    [[ -n $pid ]] || fail "no pid on screen"
    kill -s "$sig" "$pid"
    expect_restored "SIG$sig"
    screen_text | grep -q "EXITED:0" && fail "SIG$sig: demo exited normally"
done

# --- no colours: highlighted cells are shown reversed ---------------------------------
start_demo vt100
wait_for "colors 0"
line=$(tm capture-pane -e -p -t "$SESSION" | sed -n '2p')
[[ $line == *"[7m OK"* ]] || fail "no reverse video without colours: $(printf '%q' "$line")"
tm send-keys -t "$SESSION" C-q
expect_restored "vt100 exit"

# --- an unknown terminal type: a message, and the terminal left as it was ----------
start_session "sh $WORK/run.sh no-such-terminal C.UTF-8"
wait_for "cannot use terminal type 'no-such-terminal'"
expect_restored "unknown TERM"
screen_text | grep -q "EXITED:1" || fail "unknown TERM: wrong status"

# --- a C locale: line drawing from the terminal's alternate characters --------------
start_demo xterm-256color C
line=$(tm capture-pane -e -p -t "$SESSION" | sed -n '2p')
[[ $line == *$'\x0elqqk\x0f'" ? ?  ?k"* ]] || fail "no line drawing in the C locale: $(printf '%q' "$line")"
# UTF-8 typed into a C locale is still text, not Alt keys.
send_and_expect "key 0000 mods 0000 text [?]" -l é
tm send-keys -t "$SESSION" C-q
expect_restored "C locale exit"

echo "tmux terminal test: all checks passed"
