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

start_connected

# Place 5 (row 4): the editor asks the synthesizer to switch to it.
at 100 "$(row_y 4)"
xdotool click 1
wait_for 5 eval '[ "$(selects 04)" -ge 1 ]' || { grep -o "editor>synth F0 71 62 03 .. F7" "$log" >&2 || true; fail "no switch to place 5"; }

# Hovering the load box shows its help in the status bar.
read -r w h < <(size)
at $((w - 2 - 21)) $((h - 12))
sleep 0.5
import -window root "$artefacts/bank-list-status-bar.png"
quit_by_ctrl_w
echo "all ok"
