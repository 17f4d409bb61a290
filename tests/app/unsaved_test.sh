#!/usr/bin/env bash
# Nothing a user made is lost without a question, in the real program against the simulated
# synthesizer: Ctrl+O into place 1, which stores "Sim Bells", asks first, and Cancel sends
# nothing; an edit marks the window title and the bank row, and the save takes the mark away; a
# modified patch left with Ctrl+Down comes back from File > Recover unsaved patch, unsaved; with
# MORVANE_SIMULATOR_ASK_DISCARD=1 leaving it asks "Discard changes?" instead.
#   unsaved_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Everything that changes or stores the synthesizer's patch: module edits, chunk pieces (0x80),
# names (0x87) and saves (0x84).
storing() { echo $(($(edits) + $(sent "62 00 ") + $(sent "62 07 ") + $(sent "62 04 "))); }

without_feedback
start_connected PATH="$(own_choosers_path)"
expect_title "Morvane Editor - Sim Bells"

# Import into a place that stores a patch: asked, and Cancel sends nothing.
patch_file="$HOME/Lead 2.morvane-patch"
choose_file ctrl+shift+s "Export patch" "$patch_file"
wait_for 5 test -s "$patch_file" || fail "no patch file"
before=$(storing)
choose_file ctrl+o "Import patch" "$patch_file"
answer_box "Replace patch?" Escape "$artefacts/unsaved-import-question.png"
sleep 1.5
[ "$(storing)" = "$before" ] || fail "Cancel sent $(($(storing) - before)) messages"
expect_title "Morvane Editor - Sim Bells"

# An edit shows the mark; the save takes it away.
press ctrl+shift+n
expect_title "Morvane Editor - Sim Bells (modified)"
sleep 0.5
import -window root "$artefacts/unsaved-modified.png"
saves=$(sent "62 04 ")
press ctrl+s
wait_for 5 eval '[ "$(sent "62 04 ")" -gt "$saves" ]' || fail "no save sent"
expect_title "Morvane Editor - Sim Bells"
sleep 0.5
import -window root "$artefacts/unsaved-saved.png"

# A modified patch left without a question is kept: File > Recover unsaved patch loads it into
# the edited place, sent as a whole patch and not saved.
press ctrl+shift+n
expect_title "Morvane Editor - Sim Bells (modified)"
press ctrl+Down
expect_title "Morvane Editor - Sim Pad"
sleep 1
saves=$(sent "62 04 ")
pieces=$(sent "62 00 ")
xdotool mousemove --window "$(window_id)" 25 12 click 1
wait_for 3 has_menu || fail "no File menu"
sleep 0.5 # a popup ignores keys that come right after it opened
# Disconnect, Rename patch, Save Patch, then the submenu; Right opens it on its newest patch.
xdotool key Down Down Down Down Right
sleep 0.5
import -window root "$artefacts/unsaved-recover-menu.png"
xdotool key Return
expect_title "Morvane Editor - Sim Bells (modified)"
wait_for 5 eval '[ "$(sent "62 00 ")" -gt "$pieces" ]' || fail "the recovered patch was not sent"
sleep 1
[ "$(sent "62 04 ")" = "$saves" ] || fail "the recovered patch was saved"
import -window root "$artefacts/unsaved-recovered.png"
quit_by_ctrl_w

# The synthesizer's "ask before discard" flag: leaving a modified patch asks, and No stays.
start_connected MORVANE_SIMULATOR_ASK_DISCARD=1
press ctrl+shift+n
expect_title "Morvane Editor - Sim Bells (modified)"
selects=$(sent "62 03 ")
press ctrl+Down
answer_box "Discard changes?" Escape "$artefacts/unsaved-discard-question.png"
sleep 1
[ "$(sent "62 03 ")" = "$selects" ] || fail "switched although No was answered"
expect_title "Morvane Editor - Sim Bells (modified)"
quit_by_ctrl_w
echo "all ok"
