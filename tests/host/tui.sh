#!/usr/bin/env bash
# The terminal UI of orx in tmux at 100 x 30: keys go in with send-keys, the screen comes back with
# capture-pane -p. Arguments: the orx binary, the test plug-in, the text folder.
set -euo pipefail

orx=$1
plugin=$2
texts=$3

if ! command -v tmux >/dev/null; then
    echo "tui.sh: tmux is missing (scripts/install-deps installs it)"
    exit 1
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/orx-tui-XXXXXX")
session="orx-tui-$$"
socket="$data/tmux.socket"
tmuxc() { tmux -S "$socket" "$@"; }
cleanup() {
    tmuxc kill-server 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

echo '{"units": {"distance": "m", "angle": "gon"}, "startDateTime": "2020-03-05T09:07:03"}' >"$data/platform.json"
# A prism 10 m away at azimuth 50 gon, level with the instrument, read with 50 mgon of angle noise;
# orx runs with --noise off, so the telescope page shows the exact angles.
mkdir -p "$data/scene"
cat >"$data/scene/scene.json" <<'SCENE'
{"station": {"east": 1000.0, "north": 2000.0, "height": 400.0},
 "prisms": [{"id": "P1", "east": 1007.0710678118655, "north": 2007.0710678118655, "height": 400.0}],
 "noise": {"seed": 3, "angle": 50.0}}
SCENE

fail() {
    echo "tui.sh: $1"
    echo "--- pane:"
    tmuxc capture-pane -p -t "$session" || true
    exit 1
}

# Waits up to 20 s for the pane to show a text.
wait_for() {
    for _ in $(seq 1 200); do
        if tmuxc capture-pane -p -t "$session" | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.1
    done
    fail "\"$1\" did not show"
}

expect_not() {
    if tmuxc capture-pane -p -t "$session" | grep -qF -- "$1"; then
        fail "\"$1\" should not show"
    fi
}

tmuxc -f /dev/null new-session -d -s "$session" -x 100 -y 30 \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color '$orx' --data '$data' --plugin '$plugin' --texts '$texts' --trace '$data/trace.txt' --noise off; echo ORX-ENDED; sleep 30"

# The title, the menu lines and the key bar.
wait_for "Test menu"
wait_for "> 1 Editing"
wait_for "F4 INFO"
# Down moves the focus, Enter opens the entry.
tmuxc send-keys -t "$session" Down
wait_for "> 2 Drawing"
tmuxc send-keys -t "$session" Enter
wait_for "Drawing"
expect_not "[drawing"
tmuxc send-keys -t "$session" Escape
wait_for "> 2 Drawing"
# F4 shows the information page, ESC goes back.
tmuxc send-keys -t "$session" F4
wait_for "Version: 1.0"
tmuxc send-keys -t "$session" Escape
wait_for "Test menu"
# F7 toggles the SHIFT level of the key bar.
tmuxc send-keys -t "$session" F7
wait_for ">S1"
tmuxc send-keys -t "$session" F7
wait_for ">F1"
# Ctrl-K takes a script command; aimed at the prism, the telescope page shows its exact angles.
tmuxc send-keys -t "$session" C-k
tmuxc send-keys -t "$session" "aim prism P1" Enter
wait_for "ok: aim prism P1"
tmuxc send-keys -t "$session" 4
wait_for "Hz: 50.0000 gon"
wait_for "V: 100.0000 gon"
tmuxc send-keys -t "$session" Escape
wait_for "> 4 Telescope"
# A message box is drawn over the page until it is answered.
tmuxc send-keys -t "$session" 3
wait_for "[4711] type 0"
wait_for "| Go on?"
wait_for "answers: 2 ESC, 4 YES, 5 NO"
wait_for "Test menu"
tmuxc send-keys -t "$session" y
wait_for "Answer: yes"
expect_not "[4711]"
# Editing in place: typing on the editable line, Enter confirms.
tmuxc send-keys -t "$session" 1
wait_for "Offset: 0.000 m"
tmuxc send-keys -t "$session" 1 2 . 5 Enter
wait_for "Offset: 12.500 m"
tmuxc send-keys -t "$session" Escape
wait_for "Test menu"
# A terminal smaller than 40 x 12 asks for a larger one.
tmuxc resize-window -t "$session" -x 30 -y 10 2>/dev/null || tmuxc resize-pane -t "$session" -x 30 -y 10
wait_for "Enlarge the terminal"
tmuxc resize-window -t "$session" -x 100 -y 30 2>/dev/null || tmuxc resize-pane -t "$session" -x 100 -y 30
wait_for "Test menu"
# ESC on the main menu ends the application and the program.
tmuxc send-keys -t "$session" Escape
wait_for "ORX-ENDED"
echo "tui.sh: the terminal UI answered every key"
