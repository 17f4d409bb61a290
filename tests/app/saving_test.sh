#!/usr/bin/env bash
# Saving in the real program against a slow and a silent simulated synthesizer: a save answered
# after 4 s is sent at most three times (the save and two repeats, 1 s and 3 s apart) while the
# status bar says "Saving...", and then "Saved "<name>" to place n"; a save never answered ends after the
# second repeat with "The Morvane did not confirm the save", the editor usable again. The window
# publishes its minimum size to the window manager, and a window made smaller anyway clips the
# editor instead of squeezing it.
#   saving_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

save_times() { { grep ' editor>synth F0 71 62 04 F7$' "$log" || true; } | cut -d' ' -f1; }
answers() { grep -c ' synth>editor F0 71 62 04 ' "$log" || true; }

pieces() { grep -c ' editor>synth F0 71 62 00 ' "$log" || true; }
# Presses $1 until the count of the messages named by $2 grows (a key pressed before the window
# has the focus is lost); fails with $3.
press_until_sent() {
    local counter=$2 before attempt
    before=$($counter)
    for attempt in 1 2 3; do
        focus
        xdotool key "$1"
        wait_for 3 eval '[ "$($counter)" -gt "$before" ]' && return
    done
    fail "$3"
}
save_count() { save_times | wc -l; }
# Randomize (Ctrl+Shift+N) makes the patch modified (a whole patch goes out); Ctrl+S saves it.
edit_and_save() {
    press_until_sent ctrl+shift+n pieces "Randomize sent nothing"
    sleep 0.3
    press_until_sent ctrl+s save_count "no save sent"
}

# The slow synthesizer: every save answer leaves 4 s late.
without_feedback
start_connected MORVANE_SIMULATOR_FAULTS=delay:0x84:4000
edit_and_save
sleep 0.5
import -window root "$artefacts/saving-slow.png"
wait_for 10 eval '[ "$(answers)" -ge 1 ]' || fail "the save was not answered"
sleep 5
mapfile -t times < <(save_times)
[ "${#times[@]}" -le 3 ] || fail "${#times[@]} saves for one"
[ "${#times[@]}" -ge 2 ] || fail "no repeat of the save"
gap=$((times[1] - times[0]))
[ "$gap" -ge 900 ] && [ "$gap" -le 1300 ] || fail "the first repeat came after $gap ms"
import -window root "$artefacts/saving-saved.png"

# The window's size hints name its minimum size.
xprop -id "$(window_id)" WM_NORMAL_HINTS | grep -q 'minimum size: 1175 by 512' \
    || fail "no minimum size in the hints: $(xprop -id "$(window_id)" WM_NORMAL_HINTS)"
# Without a window manager nothing enforces it: the editor is clipped, not squeezed.
xdotool windowsize "$(window_id)" 900 400
sleep 1
import -window root "$artefacts/saving-window-small.png"
xprop -id "$(window_id)" WM_NORMAL_HINTS | grep -q 'minimum size: 1175 by 512' \
    || fail "the resize lost the minimum size: $(xprop -id "$(window_id)" WM_NORMAL_HINTS)"
quit_by_ctrl_w

# The silent synthesizer: the save and two repeats, then the word, and the editor works again.
start_connected MORVANE_SIMULATOR_FAULTS=drop:0x84:1000
edit_and_save
wait_for 12 eval '[ "$(save_times | wc -l)" -ge 3 ]' || fail "not repeated twice"
sleep 4
[ "$(save_times | wc -l)" = 3 ] || fail "$(save_times | wc -l) saves, not three"
import -window root "$artefacts/saving-not-confirmed.png"
# Usable again: another Randomize sends a whole patch.
press_until_sent ctrl+shift+n pieces "the editor stays disabled after the save was given up"
quit_by_ctrl_w
echo "all ok"
