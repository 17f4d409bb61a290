#!/usr/bin/env bash
# Bank and patch files in the real program against the simulated synthesizer, as a user works
# with them: the bank is exported to a file, reset, and imported back from the file (screenshots
# of the progress window and of "Patch n/200" in the status bar), the simulator's log showing each
# transfer; a second export gives the same file. Ctrl+R renames the patch, which is exported to a
# patch file and imported back after another rename. A synthesizer lost mid-export is reported.
#   files_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Runs a bank operation to its end: true once the editor ended one more transfer (0xE1).
wait_for_bank_end() {
    local before=$1
    wait_for 30 eval '[ "$(bank_ends)" -gt "$before" ]' || fail "the bank transfer did not end"
}

without_feedback
start_connected PATH="$(own_choosers_path)"

# Export: the editor asks for every place (0xE3) between 0xE0 and 0xE1; the file holds the bank.
exported="$HOME/exported bank.morvane-bank"
ends=$(bank_ends)
focus
xdotool key ctrl+shift+e
wait_for_bank_end "$ends"
[ "$(sent '62 63 ')" -ge 8 ] || fail "the export asked for $(sent '62 63 ') places"
choose_file "" "Export bank" "$exported"
wait_for 5 test -s "$exported" || fail "no bank file"
[ "$(stat -c %s "$exported")" = 204800 ] || fail "bank file of $(stat -c %s "$exported") bytes"

# Reset, asked and confirmed: runs of empty places (0xE4).
ends=$(bank_ends)
empties=$(sent "62 64 ")
reset_bank "$artefacts/files-reset-question.png"
wait_for_bank_end "$ends"
[ "$(sent "62 64 ")" -gt "$empties" ] || fail "the reset sent no empty places"
sleep 0.5
import -window root "$artefacts/files-bank-reset.png"

# Import from the file: a whole patch for each named place (0xE2), runs for the others.
ends=$(bank_ends)
patches=$(sent "62 00 01 62 62 ")
import_bank_file "$exported"
sleep 0.4
import -window root "$artefacts/files-bank-importing.png"
wait_for_bank_end "$ends"
[ "$(sent "62 00 01 62 62 ")" -ge $((patches + 8)) ] || fail "the import sent $(($(sent "62 00 01 62 62 ") - patches)) patches"
sleep 0.5
import -window root "$artefacts/files-bank-imported.png"

# The synthesizer holds the bank of the file again: a second export gives the same file.
again="$HOME/again.morvane-bank"
ends=$(bank_ends)
focus
xdotool key ctrl+shift+e
wait_for_bank_end "$ends"
choose_file "" "Export bank" "$again"
wait_for 5 test -s "$again" || fail "no second bank file"
cmp "$exported" "$again" || fail "the bank differs after the round trip"

# Ctrl+R renames the patch: the dialog sends the new name (0x87).
# A key pressed before the window has taken the focus back from a closed dialog is lost: Ctrl+R is
# pressed again until the dialog shows (a second one never opens).
type_new_name() {
    local attempt
    for attempt in 1 2 3; do
        focus
        xdotool key ctrl+r
        wait_for 3 shown "Rename patch 1" && break
    done
    shown "Rename patch 1" || fail "no rename dialog"
    xdotool windowfocus --sync "$(titled "Rename patch 1")" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
}
rename_to() {
    type_new_name "$1"
    [ -z "${2:-}" ] || import -window root "$artefacts/$2"
    xdotool key Return
    wait_for 5 gone "Rename patch 1" || fail "the rename dialog stays"
}
# Spaces at both ends are trimmed; a name of spaces alone is refused in the dialog, which stays.
rename_to "  Spaced  "
# "Spaced", as the envelope writes it.
wait_for 5 eval '[ "$(sent "62 07 53 70 61 61 63 65 64 00 F7")" -ge 1 ]' || fail "\"Spaced\" was not sent trimmed"
names=$(sent "62 07 ")
type_new_name "   "
xdotool key Return
sleep 0.5
shown "Rename patch 1" || fail "a name of spaces closed the dialog"
import -window root "$artefacts/files-rename-refused.png"
xdotool key Escape
wait_for 5 gone "Rename patch 1" || fail "Escape left the rename dialog open"
[ "$(sent "62 07 ")" = "$names" ] || fail "a name of spaces was sent"
round_trip_name="62 07 52 6F 75 6E 64 20 54 72 69 70 00" # "Round Trip"
rename_to "Round Trip" files-rename.png
wait_for 5 eval '[ "$(sent "$round_trip_name")" -ge 1 ]' || fail "the new name was not sent"

# Export the patch, rename it again, and import the file: the patch (0x80 pieces) and its name
# from the file go out, then the save (0x84).
patch_file="$HOME/round trip.morvane-patch"
choose_file ctrl+shift+s "Export patch" "$patch_file"
wait_for 5 test -s "$patch_file" || fail "no patch file"
[ "$(head -c 1 "$patch_file" | od -An -tx1 | tr -d ' ')" = f0 ] || fail "the patch file is no SysEx"
rename_to "Other"
names=$(sent "$round_trip_name")
saves=$(sent "62 04 ")
choose_file ctrl+o "Import patch" "$patch_file"
# Place 1 stores a patch: the import asks before it replaces it.
answer_box "Replace patch?" Return
wait_for 5 eval '[ "$(sent "$round_trip_name")" -gt "$names" ]' || fail "the imported name was not sent"
wait_for 5 eval '[ "$(sent "62 04 ")" -gt "$saves" ]' || fail "the imported patch was not saved"
sleep 0.5
import -window root "$artefacts/files-patch-imported.png"

quit_by_ctrl_w

# The synthesizer lost mid-export: a box says so, and neither a chooser nor a file follows. Each
# exported place comes 1.5 s late, so the ports that vanish 15 s after the link opened go while
# the export of the 8 named places still runs.
files_before=$(find "$HOME" -name '*.morvane-bank' | wc -l)
start_connected PATH="$(own_choosers_path)" MORVANE_SIMULATOR_FAULTS=delay:0xE3:1500,vanish:15000
ends=$(bank_ends)
focus
xdotool key ctrl+shift+e
wait_for 5 eval '[ "$(sent "62 60 F7")" -ge 1 ]' || fail "the export did not start"
wait_for 30 shown "Export failed" || fail "no box about the lost synthesizer"
import -window root "$artefacts/files-export-lost.png"
[ "$(bank_ends)" = "$ends" ] || fail "the export ended normally"
sleep 1
gone "Export bank" || fail "a chooser after the failed export"
[ "$(find "$HOME" -name '*.morvane-bank' | wc -l)" = "$files_before" ] || fail "a file after the failed export"
xdotool windowfocus --sync "$(titled "Export failed")"
xdotool key Return
wait_for 5 gone "Export failed" || fail "the box stays"
quit_by_ctrl_w
echo "all ok"
