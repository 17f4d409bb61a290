#!/usr/bin/env bash
# Live feedback in the real program, connected to the simulated synthesizer, with the remote
# display shown ("ShowPresenter"): the editor keeps asking for snapshots (0x86) and screens (0x88)
# and the simulator answers them; the display below the left column shows the synthesizer's
# screen. Screenshot of the editor with feedback running.
#   feedback_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

write_settings ShowPresenter=1

# Requests the editor sent with the code $1 (codes from 0x80 are written 62 and their low seven
# bits).
requests() { grep -c "editor>synth F0 71 62 $1 F7" "$log" || true; }

start_connected
snapshots=$(requests 06)
screens=$(requests 08)
sleep 1
# At 30 ms each, a second brings tens of each; allow for a slow machine.
[ $(($(requests 06) - snapshots)) -ge 5 ] || fail "snapshot requests stopped"
[ $(($(requests 08) - screens)) -ge 5 ] || fail "screen requests stopped"
grep -q "synth>editor F0 71 62 08 " "$log" || fail "no screen answered"

# The remote display: a dark ground with the screen's lit pixels, at the bottom of the left column.
shot="$artefacts/feedback-remote-display.png"
import -window "$(window_id)" "$shot"
read -r w h < <(size)
lit=$(convert "$shot" -crop "194x120+0+$((h - 24 - 120))" +repage -format '%[fx:maxima.r]' info:)
awk -v v="$lit" 'BEGIN { exit !(v > 0.9) }' || fail "the remote display shows no lit pixel"
quit_by_ctrl_w
echo "all ok"
