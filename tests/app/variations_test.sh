#!/usr/bin/env bash
# The Variations window in the real program against the simulated synthesizer: Ctrl+Shift+H
# opens it; a pad click sends the candidate as one whole patch (the simulator's log) and Undo
# stays as it was; Keep adds exactly one undo step and stores the candidate in the library with
# its lineage. Screenshots of both pages, light and dark.
#   variations_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Whole patches the simulator took (they arrive in pieces; it notes each one complete).
taken() { grep -c 'note took 0x89' "$log" || true; }
taken_is() { [ "$(taken)" -eq "$1" ]; }
variations() { titled Variations; }
has_variations() { [ -n "$(variations)" ]; }
focus_editor() { xdotool windowfocus --sync "$(window_id)"; }
# A click at ($1, $2) in the Variations window.
click_variations() { xdotool mousemove --window "$(variations)" "$1" "$2" click 1; }

# Where the window's contents are (views/layout.h): 8 pixels of margin, the page switch 28 high,
# pads of 89 pixels 6 apart from y 42, the buttons Back, Next, Start over and Keep along y 495.
pad_x() { echo $((8 + ($1 % 4) * 95 + 44)); }
pad_y() { echo $((42 + ($1 / 4) * 95 + 44)); }
next_x=158
keep_x=362
buttons_y=495
morph_tab_x=311
hill_climb_tab_x=109
tabs_y=22
morph_a_y=55

open_variations() {
    local attempt
    for attempt in 1 2 3; do
        focus_editor
        xdotool key ctrl+shift+h
        wait_for 5 has_variations && return
    done
    fail "Ctrl+Shift+H opened no window named Variations"
}

# Both pages of the window, as the appearance $1 draws them.
shoot_pages() {
    sleep 0.5
    import -window "$(variations)" "$artefacts/variations-hill-climb-$1.png"
    click_variations $morph_tab_x $tabs_y
    sleep 0.5
    import -window "$(variations)" "$artefacts/variations-morph-$1.png"
    click_variations $hill_climb_tab_x $tabs_y
}

# The morph's A list opened after selecting the Library panel's first sound, as the appearance $1
# draws it; the Library tab and the hill-climb page are left as they were.
shoot_morph_library_end() {
    focus_editor
    xdotool key ctrl+l
    sleep 0.5
    xdotool key Down
    sleep 0.5
    click_variations $morph_tab_x $tabs_y
    sleep 0.5
    click_variations 200 $morph_a_y
    sleep 0.7
    import -window root "$artefacts/variations-morph-library-$1.png"
    xdotool key Escape
    sleep 0.3
    click_variations $hill_climb_tab_x $tabs_y
    focus_editor
    xdotool key ctrl+l
    sleep 0.5
}

settings_in light
start_connected
open_variations
import -window root "$artefacts/variations-beside-editor.png"

# A pad: one whole patch, and no undo step (Ctrl+Z in the editor sends nothing).
sleep 1
before=$(taken)
click_variations "$(pad_x 5)" "$(pad_y 5)"
wait_for 5 taken_is $((before + 1)) || fail "the pad click sent no whole patch"
sleep 1
taken_is $((before + 1)) || fail "the pad click sent $(($(taken) - before)) whole patches, not one"
focus_editor
xdotool key ctrl+z
sleep 1
taken_is $((before + 1)) || fail "Undo was enabled after the pad click"
shoot_pages light

# Keep: the candidate goes out as the edited patch, and exactly one undo step comes back.
click_variations "$(pad_x 10)" "$(pad_y 10)"
wait_for 5 taken_is $((before + 2)) || fail "the second pad click sent no whole patch"
click_variations $keep_x $buttons_y
wait_for 5 taken_is $((before + 3)) || fail "Keep sent no whole patch"
sleep 1
focus_editor
xdotool key ctrl+z
wait_for 5 taken_is $((before + 4)) || fail "no undo step after Keep"
sleep 1
focus_editor
xdotool key ctrl+z
sleep 1
taken_is $((before + 4)) || fail "Keep added more than one undo step"

# Next breeds from the two picks: blends, oppositions and mutants of each.
click_variations $next_x $buttons_y
sleep 0.5
import -window "$(variations)" "$artefacts/variations-next-generation-light.png"

# The morph's ends offer the sound selected in the Library panel (Ctrl+L, Down selects the first).
shoot_morph_library_end light

# Locks from the context menus' last item: the GLIDE knob and the OSC1 module, each then drawn with
# its lock mark; they are in the settings after quitting and shown again after a restart.
lock_by_menu() {
    focus_editor
    at "$1" "$2"
    sleep 0.3
    xdotool click 3
    wait_for 5 has_menu || fail "no context menu at $1 $2"
    sleep 0.5 # a popup ignores keys that come right after it opened
    xdotool key Up Return
    wait_for 5 no_menu || fail "the menu at $1 $2 stayed open"
}
glide=(224 184)
osc1_title=(496 157)
lock_by_menu "${glide[@]}"
lock_by_menu "${osc1_title[@]}"
sleep 0.5
import -window "$(window_id)" "$artefacts/variations-locks-light.png"
quit_by_ctrl_w
stored_locks() { grep -o 'name="VariationLocks" val="[^"]*"' "$settings" || true; }
locks=$(stored_locks)
[ -n "$locks" ] || fail "the locks were not stored"

# The kept candidate is in the library as a variation of the edited patch, with how it was made.
library="$HOME/.local/share/Morvane Editor/library.sqlite3"
kept=$(sqlite3 "$library" "SELECT count(*) FROM appearance WHERE kind = 5 AND parent1 IS NOT NULL
                           AND operation IS NOT NULL AND strength IS NOT NULL AND seed IS NOT NULL")
[ "$kept" -ge 1 ] || fail "the kept candidate's lineage is not in the library"

# Dark: the same pages, and the locks read back.
sed -i 's/name="Appearance" val="1"/name="Appearance" val="2"/' "$settings"
start_connected
open_variations
shoot_pages dark
shoot_morph_library_end dark
import -window "$(window_id)" "$artefacts/variations-locks-dark.png"
quit_by_ctrl_w
[ "$(stored_locks)" = "$locks" ] || fail "the locks changed over a restart"
echo "all ok"
