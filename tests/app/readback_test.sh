#!/usr/bin/env bash
# What the editor shows is what the synthesizer holds, in the real program against the simulated
# synthesizer. With an input that loses chunk pieces coming too close together and the message
# thread kept busy, 20 Randomize presses, a save, a switch away and back: the patch the
# synthesizer returns is the one shown before. With two whole patches lost, the read-back check
# tells the user in the status bar and a box, and "Send again" mends it.
#   readback_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"
without_feedback

# The patch the editor shows, as Copy Patch puts it on the clipboard.
shown_patch() {
    printf '' | xclip -selection clipboard
    xdotool windowfocus --sync "$(window_id)"
    xdotool key ctrl+shift+c
    wait_for 5 eval '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]' || fail "nothing copied"
    xclip -o -selection clipboard
}
saves_sent() { grep -q ' editor>synth F0 71 62 04 F7$' "$log"; }

# 1. Busy 25 ms of every 30 on the message thread, and every flooded piece lost.
start_connected MORVANE_SIMULATOR_FAULTS=refuse-flooded:0x80:1000 MORVANE_TEST_MESSAGE_LOAD=25/30
for press in $(seq 20); do
    xdotool key ctrl+shift+n
    sleep 0.15
done
sleep 2
import -window root "$artefacts/readback-randomized.png"
xdotool key ctrl+s
wait_for 10 saves_sent || fail "no save sent"
sleep 2
before=$(shown_patch)
xdotool key ctrl+Down
sleep 2
away=$(shown_patch)
[ "$away" != "$before" ] || fail "switching away showed the same patch"
xdotool key ctrl+Up
sleep 2
after=$(shown_patch)
[ "$after" = "$before" ] || fail "the synthesizer returned another patch than the one shown"
! grep -q 'flooded' "$log" || fail "pieces came too close: $(grep -m3 'flooded' "$log")"
min_gap=$(grep -o 'piece gap [0-9]*' "$log" | awk '{print $3}' | sort -n | head -1)
[ -n "$min_gap" ] && [ "$min_gap" -ge 10 ] || fail "smallest gap between pieces: ${min_gap:-none} ms"
kill $pid; wait $pid 2>/dev/null || true; pid=

# 2. The next two whole patches lost: read back, sent again, still different: the user is told.
start_connected MORVANE_SIMULATOR_FAULTS=ignore-received:0x89:2
title="The Morvane holds a different patch than the editor shows"
xdotool key ctrl+shift+n
wait_for 10 shown "$title" || fail "no box after two lost whole patches"
sleep 0.5
import -window root "$artefacts/readback-difference.png"
# Return answers "Send again", the first button.
answer_box "$title" Return
[ "$(grep -c 'ignored 0x89: fault rule' "$log")" = 2 ] || fail "not two whole patches ignored"
sleep 1
import -window root "$artefacts/readback-sent-again.png"
# The third whole patch was taken and read back: no box again.
! shown "$title" || fail "still different after Send again"
requests=$(grep -c ' editor>synth F0 71 62 02 F7$' "$log")
[ "$requests" -ge 4 ] || fail "$requests patch requests: the first and three read-backs expected"
kill $pid; wait $pid 2>/dev/null || true; pid=
echo "all ok"
