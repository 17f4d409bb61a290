#!/usr/bin/env bash
# The bank list and the status bar in the real program, connected to the simulated synthesizer:
# a click on a place of the list switches the synthesizer to it, hovering the load box shows its
# help in the status bar. Screenshot of the editor with list and status bar.
#   bank_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# The editor's top in the window: below the menu bar.
top=24
row_y() { echo $((top + $1 * 22 + 11)); }
# Switches to place $1 + 1 the editor sent: 0x83 and the place (codes from 0x80 are written
# 62 and their low seven bits).
selects() { grep -c "editor>synth F0 71 62 03 $1 F7" "$log" || true; }

rm -f "$log"
env MORVANE_SIMULATOR=1 MORVANE_SIMULATOR_LOG="$log" "$program" 2>/dev/null &
pid=$!
wait_for 30 has_window || fail "no window"
wait_for 30 connected || fail "not connected"
wait_for 10 eval '[ -s "$log" ]' || fail "no simulator log"
sleep 2
xdotool windowfocus --sync "$(window_id)"

# Place 5 (row 4): the editor asks the synthesizer to switch to it.
at 100 "$(row_y 4)"
xdotool click 1
wait_for 5 eval '[ "$(selects 04)" -ge 1 ]' || { grep -o "editor>synth F0 71 62 03 .. F7" "$log" >&2 || true; fail "no switch to place 5"; }

# Hovering the load box shows its help in the status bar.
read -r w h < <(size)
at $((w - 2 - 21)) $((h - 12))
sleep 0.5
import -window root "$artefacts/bank-list-status-bar.png"
kill -0 $pid || fail "the program ended by itself"
xdotool key ctrl+w
wait_for 5 eval "! kill -0 $pid 2>/dev/null" || fail "Ctrl+W did not quit"
wait $pid || true
echo "all ok"
