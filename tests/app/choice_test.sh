#!/usr/bin/env bash
# The choice controls in the real program, connected to the simulated synthesizer: a click on
# OSC1's type tab opens the grouped list of oscillator types, a choice sends one edit and the
# module shows the new type. A right-click on the status bar's "A" meter opens the menu of its
# value source, which Escape closes with nothing sent, and so does the menu of MOD1's title bar.
# Screenshots of the open menus and of the result.
#   choice_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# OSC1's type tab, relative to the window's upper-left corner.
osc1_type=(488 177)

# The centre of the "A" meter, relative to the window's lower-right corner: from the right, the
# bar's margin (2), the load box (42), a gap (4) and the meters D, C and B (22 each).
a_meter=(-125 -12)

# MOD1's title bar, relative to the window's upper-left corner: in the fourth column, under the
# menu bar, the view's top strip, the column title and the shortcut strip.
mod1_title=(1080 158)


start_connected

at "${osc1_type[@]}"
sleep 0.3
xdotool click 1
wait_for 5 has_menu || fail "the type tab opened no menu"
sleep 0.5
import -window root "$artefacts/choice-type-menu.png"

# The first entry is the empty type: choosing it sends one edit and empties the module.
before=$(edits)
xdotool key Down Return
wait_for 5 no_menu || fail "the menu stayed open"
wait_for 5 eval '[ "$(edits)" -gt "$before" ]' || fail "the choice sent no edit"
sleep 1
[ "$(( $(edits) - before ))" -eq 1 ] || fail "the choice sent $(( $(edits) - before )) edits"
grep -q "editor>synth F0 71 08 20 00 F7" "$log" || fail "no edit setting OSC1's type to none"
import -window root "$artefacts/choice-type-chosen.png"

# Reopening and leaving with Escape sends nothing.
before=$(edits)
at "${osc1_type[@]}"
xdotool click 1
wait_for 5 has_menu || fail "the type tab opened no menu a second time"
xdotool key Escape
wait_for 5 no_menu || fail "Escape left the menu open"
sleep 0.5
[ "$(edits)" -eq "$before" ] || fail "closing the menu sent an edit"

# The meter's menu: "Add mapping to..." with the sections of the patch; Escape closes it all.
read -r width height < <(size)
before=$(edits)
at $((width + a_meter[0])) $((height + a_meter[1]))
sleep 0.3
xdotool click 3
wait_for 5 has_menu || fail "the meter opened no menu"
xdotool key Down Right
sleep 0.5
import -window root "$artefacts/choice-meter-menu.png"
xdotool key Escape
wait_for 5 no_menu || fail "Escape left the meter's menu open"
sleep 0.5
[ "$(edits)" -eq "$before" ] || fail "closing the meter's menu sent an edit"

# MOD1's title bar opens the module menu with the items of its value source; Escape sends nothing.
before=$(edits)
at "${mod1_title[@]}"
sleep 0.3
xdotool click 3
wait_for 5 has_menu || fail "MOD1's title bar opened no menu"
sleep 0.5
import -window root "$artefacts/choice-module-menu.png"
xdotool key Escape
wait_for 5 no_menu || fail "Escape left the module menu open"
sleep 0.5
[ "$(edits)" -eq "$before" ] || fail "closing the module menu sent an edit"

quit_by_ctrl_w
echo "ok"
