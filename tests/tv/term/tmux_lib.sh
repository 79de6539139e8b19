# Helpers for driving a program in a private tmux server; sourced by the
# terminal test scripts. The server is fixed at 80x25 cells, TERM and the
# locale are pinned, and nothing of the user's tmux configuration is read.

if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed" >&2
    exit 1
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
SESSION=t
SESSIONS_STARTED=0
# Every session gets a server on a socket of its own: a new-session right
# after kill-server on the same socket can meet the old server on its way
# out ("server exited unexpectedly").
new_socket() {
    SESSIONS_STARTED=$((SESSIONS_STARTED + 1))
    TMUX_SOCKET="quillory-test-$$-$RANDOM-$SESSIONS_STARTED"
}
new_socket
unset TMUX

tm() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# The server goes, and so does its socket file, which tmux leaves behind.
stop_tmux() {
    tm kill-server >/dev/null 2>&1 || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"
}
trap stop_tmux EXIT

screen_text() { tm capture-pane -p -t "$SESSION" 2>/dev/null; }

show_screen() {
    echo "--- screen ---"
    screen_text
    echo "--------------"
}

fail() {
    echo "FAIL: $*"
    show_screen
    exit 1
}

# Starts a command line (run by sh) in a fresh 80x25 session, on a server
# of its own; the server of the session before goes.
start_session() {
    stop_tmux
    new_socket
    tm new-session -d -s "$SESSION" -x 80 -y 25 "$1" || fail "cannot start tmux"
}

# Waits (5 s at most) until the screen shows the fixed string $1.
wait_for() {
    local deadline=$((SECONDS + ${2:-5}))
    while ((SECONDS <= deadline)); do
        if screen_text | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for: $1"
}

pane_flag() { tm display -p -t "$SESSION" "#{$1}"; }
