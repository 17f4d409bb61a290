#!/usr/bin/env bash
# The patch library in the real program against the simulated synthesizer: every patch the
# synthesizer sends or that is saved is kept (the shell tool finds it in the same library while
# the editor runs); Ctrl+L shows the Library tab with the keyboard in its search field, typing
# part of a name finds it, Down selects the first sound and Return loads it into the edited
# place: the synthesizer gets it as a whole patch, not saved. Screenshots of the tabs, light and
# dark.
#   library_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

library="$HOME/library.sqlite3"
dump="$HOME/dump"
mkdir -p "$dump"
found_in_library() { "$tool" library --library "$library" search "$1" 2>/dev/null | grep -q "^$2"; }

# The tabs in the dark appearance.
settings_in dark
start_connected MORVANE_LIBRARY="$library"
press ctrl+l
sleep 0.5
import -window root "$artefacts/library-tab-dark.png"
press ctrl+l
sleep 0.5
import -window root "$artefacts/library-bank-tab-dark.png"
quit_by_ctrl_w
rm -f "$settings"

without_feedback
start_connected MORVANE_LIBRARY="$library" MORVANE_STATE_DUMP="$dump" PATH="$(own_choosers_path)"
expect_title "Morvane Editor - Sim Bells"
sleep 0.5
import -window root "$artefacts/library-bank-tab-light.png"

# Place 2 gets a sound of its own (the simulator's first places all hold one sound under
# several names): randomized, renamed "Glass Pad" and saved. Then back to place 1.
press ctrl+Down
expect_title "Morvane Editor - Sim Pad"
sleep 1 # the patch has arrived: the editor takes commands again
press ctrl+shift+n
expect_title "Morvane Editor - Sim Pad (modified)"
for attempt in 1 2 3; do
    press ctrl+r
    wait_for 3 shown "Rename patch 2" && break
done
shown "Rename patch 2" || fail "no rename dialog"
xdotool windowfocus --sync "$(titled "Rename patch 2")" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 10 "Glass Pad"
xdotool key Return
wait_for 5 gone "Rename patch 2" || fail "the rename dialog stays"
saves=$(sent "62 04 ")
press ctrl+s
wait_for 5 eval '[ "$(sent "62 04 ")" -gt "$saves" ]' || fail "no save sent"
expect_title "Morvane Editor - Glass Pad"
sleep 1
press ctrl+Up
expect_title "Morvane Editor - Sim Bells"
sleep 1
# Kept by themselves: the shell tool finds both sounds in the same library while the editor runs.
wait_for 5 found_in_library Glass "Glass Pad" || fail "place 2's saved patch is not in the library"
found_in_library Bells "Sim Bells" || fail "place 1's patch is not in the library"

# File > Add folder to library...: two patch files and one that is not, below a folder; the
# summary names the unreadable one, and the shell finds what was added.
folder="$HOME/Patches"
mkdir -p "$folder/deeper"
"$tool" random --seed 11 "$folder/One.morvane-patch" > /dev/null # named "Random 11"
"$tool" random --seed 12 "$folder/deeper/Two.morvane-patch" > /dev/null
echo "not sysex" > "$folder/Broken.syx"
xdotool windowfocus --sync "$(window_id)"
xdotool mousemove --window "$(window_id)" 25 12 click 1
wait_for 3 has_menu || fail "no File menu"
sleep 0.5 # a popup ignores keys that come right after it opened
# Disconnect, Rename patch, Save Patch, Import Patch, Export Patch (no draft to recover yet).
xdotool key Down Down Down Down Down Down
sleep 0.3
import -window root "$artefacts/library-file-menu.png"
xdotool key Return
choose_folder "Add folder to library" "$folder"
answer_box "Added to the library" Return "$artefacts/library-folder-summary.png"
found_in_library "Random 12" "Random 12" || fail "the folder's patches are not in the library"

# Ctrl+L, part of place 2's name, Down, Return: place 2's sound becomes the edited patch.
pieces=$(sent "62 00 ")
saves=$(sent "62 04 ")
press ctrl+l
sleep 0.5
xdotool type --delay 60 "glass p"
sleep 0.5
import -window root "$artefacts/library-search-light.png"
xdotool key Down
sleep 0.3
xdotool key Return
wait_for 5 eval '[ "$(sent "62 00 ")" -gt "$pieces" ]' || fail "no whole patch was sent"
expect_title "Morvane Editor - Glass Pad (modified)"
sleep 1
[ "$(sent "62 04 ")" = "$saves" ] || fail "the loaded sound was saved"
import -window root "$artefacts/library-loaded-light.png"
quit_by_ctrl_w

# What the simulator holds as its edited patch is place 2's patch, which place 1 does not hold.
"$tool" split --all "$dump/synth.morvane-bank" "$HOME/places" > /dev/null
place2=$(ls "$HOME"/places/002*)
"$tool" diff "$place2" "$dump/synth-current.morvane-patch" > /dev/null \
    || fail "the edited patch is not place 2's: $("$tool" diff "$place2" "$dump/synth-current.morvane-patch" | head -5)"
! "$tool" diff "$place2" "$HOME"/places/001* > /dev/null || fail "places 1 and 2 hold the same patch"

echo "all ok"
