#!/usr/bin/env bash
# The parameter controls in the real program, connected to the simulated synthesizer, driven with
# the mouse as a user would: hovering a knob shows its value bubble, a drag sends edits (at most
# one per flush), a double click and the context menu's "Reset" send the default, a checkbox
# toggles on release. Screenshots light and dark.
#   params_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Places in the window (the first column's "Patch" module): the volume knob and the checkbox
# "TUN.MOD", relative to the window's upper-left corner.
volume=(225 242)
tune_all=(414 242)

# Edits of the patch module's parameter $1 (hex) the editor sent, as "value" lines.
param_edits() { grep -o "editor>synth F0 71 00 $1 [0-9A-F][0-9A-F] F7" "$log" | awk '{print $6}' || true; }

start() {
    without_feedback
    start_connected
}

start
# Hover: the bubble appears after its delay.
at "${volume[@]}"; at "${volume[@]}" 1 1
sleep 0.8
import -window root "$artefacts/params-hover-light.png"

# The knob's square as drawn now, for comparing with later states.
knob_shot() {
    read -r ox oy < <(origin)
    import -window root -crop 40x30+$((ox + volume[0] - 20))+$((oy + volume[1] - 15)) +repage "$HOME/$1.png"
}
# The same knob, allowing a few edge pixels: the software renderer smooths a repainted part of the
# window a little differently from a whole paint. A turned pointer changes far more than that.
same_knob() { [ "$(compare -metric AE -fuzz 10% "$HOME/$1.png" "$HOME/$2.png" null: 2>&1)" -le 6 ]; }
knob_shot full

# A slow drag downwards: edits go out while dragging, at most one per 30 ms flush.
before=$(edits)
xdotool mousedown 1
began=$(date +%s%N)
for i in $(seq 1 20); do at "${volume[@]}" 1 $((1 + 2 * i)); sleep 0.02; done
xdotool mouseup 1
elapsed_ms=$((($(date +%s%N) - began) / 1000000))
sleep 0.5
sent=$(($(edits) - before))
[ "$sent" -ge 2 ] || fail "a drag sent $sent edits"
[ "$sent" -le $((elapsed_ms / 30 + 2)) ] || fail "a drag of $elapsed_ms ms sent $sent edits"
last=$(param_edits 00 | tail -1)
[ "$last" != 7F ] || fail "the drag did not lower the volume"
import -window root "$artefacts/params-dragged-light.png"
knob_shot dragged
same_knob full dragged && fail "the dragged knob looks unchanged"

# Ctrl+Z undoes the whole drag: the knob is back at full volume.
xdotool key ctrl+z
wait_for 5 eval 'knob_shot undone && same_knob full undone' || fail "Ctrl+Z did not undo the whole drag"

# Dragged again; the context menu's "Reset", chosen with the keyboard, sends the default, 127.
drag_volume() {
    at "${volume[@]}"; xdotool mousedown 1; at "${volume[@]}" 0 10; xdotool mouseup 1
    wait_for 5 eval '[ "$(param_edits 00 | tail -1)" != 7F ]' || fail "a drag sent nothing"
    sleep 1
}
drag_volume
at "${volume[@]}"
xdotool click 3
wait_for 5 has_menu || fail "no context menu"
import -window root "$artefacts/params-menu-light.png"
# The menu opens under the pointer with "Reset", its first item, highlighted.
xdotool key Return
wait_for 5 no_menu || fail "the menu stayed open"
wait_for 5 eval '[ "$(param_edits 00 | tail -1)" = 7F ]' || fail "Reset sent no default"

# Dragged again, then a double click resets it.
drag_volume
at "${volume[@]}"
xdotool click --repeat 2 --delay 80 1
wait_for 5 eval '[ "$(param_edits 00 | tail -1)" = 7F ]' || fail "a double click sent no default"

# The checkbox toggles on release inside, not when released outside.
at "${tune_all[@]}"; xdotool click 1
wait_for 5 eval '[ "$(param_edits 07 | tail -1)" = 01 ]' || fail "the checkbox sent nothing"
count=$(param_edits 07 | wc -l)
at "${tune_all[@]}"; xdotool mousedown 1; at "${tune_all[@]}" 0 80; xdotool mouseup 1
sleep 0.5
[ "$(param_edits 07 | wc -l)" = "$count" ] || fail "a release outside toggled the checkbox"
quit_by_ctrl_w

# Dark: the same controls in the dark scheme, a knob hovered.
sed -i 's|</PROPERTIES>|<VALUE name="Appearance" val="2"/></PROPERTIES>|' "$settings"
start
at "${volume[@]}"; at "${volume[@]}" 1 1
sleep 0.8
import -window root "$artefacts/params-hover-dark.png"
quit_by_ctrl_w
echo "all ok"
