#!/usr/bin/env bash
# Quitting during a bank import in the real program: Ctrl+W asks "A bank import is running
# (patch n of 200). Stop it and quit?"; Cancel lets the import go on, "Stop and quit" ends it
# after the step on its way and the program quits. The offline bank file is then whole: the
# imported patch in its first places, the old patches after them. Against the simulator the log
# shows 0xE1 after the last step. A link that vanishes returns to the connection screen, which
# says so (screenshot).
#   leaving_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

make_bank_to_import

# Imports the new bank, presses Ctrl+W twice during the import: Cancel the first time (screenshot
# $1 of the question), "Stop and quit" the second; the program must then quit with status 0.
quit_during_import() {
    import_bank_file "$HOME/new.morvane-bank"
    sleep 2
    focus
    xdotool key ctrl+w
    wait_for 5 shown Quit || fail "no question before quitting during the import"
    import -window root "$artefacts/$1"
    answer_quit Escape || fail "Cancel left the question open"
    sleep 1
    kill -0 "$pid" || fail "Cancel quit the program"
    focus
    xdotool key ctrl+w
    wait_for 5 shown Quit || fail "no question the second time"
    answer_quit Return || fail "\"Stop and quit\" left the question open"
    wait_for 10 eval "! kill -0 $pid 2>/dev/null" || fail "\"Stop and quit\" did not quit"
    wait "$pid" || fail "exit status $?"
    pid=
}

# The offline synthesizer, its bank a file: one old patch in place 1, the default patch elsewhere.
bank="$HOME/.local/share/Morvane Editor/offline-bank.morvane-bank"
mkdir -p "$(dirname "$bank")"
"$tool" merge "$bank" "$HOME/old.syx"
write_settings FeedbackSpeed=2 MIDIInputPort=morvane-offline-in "MIDIInputPortName=Morvane (offline)" \
    MIDIOutputPort=morvane-offline-out "MIDIOutputPortName=Morvane (offline)"
# Paced as over MIDI, so that the import is still running when the window is closed.
launch "$artefacts/quit-offline.png" MORVANE_SIMULATOR=0 MORVANE_TEST_PACED_OFFLINE=1 PATH="$(own_choosers_path)"
wait_for 30 connected || fail "not connected to the offline synthesizer"
sleep 1
quit_during_import quit-import-question.png
expect_stopped_import "$bank"
echo "ok: $written places imported, the rest untouched"

# The simulator: its log ends the operation with 0xE1 after the last step and nothing follows.
# Codes from 0x80 are logged as 62 and their low seven bits: 0xE1 is "62 61", a piece "62 00".
start_connected PATH="$(own_choosers_path)"
quit_during_import quit-import-question-sim.png
end=$(grep -n 'editor>synth F0 71 62 61 F7' "$log" | tail -1 | cut -d: -f1)
[ -n "$end" ] || fail "no 0xE1 in the log"
last_step=$(grep -n -E 'editor>synth F0 71 62 (00|60|62|63|64) ' "$log" | tail -1 | cut -d: -f1)
[ "$last_step" -lt "$end" ] || fail "a bank message after 0xE1"

# The ports vanish 5 s after the link opened: back on the connection screen, which tells the loss
# (the message-loop tests read its text), and Ctrl+W quits without a question.
start_connected MORVANE_SIMULATOR_FAULTS=vanish:5000
sleep 6
import -window root "$artefacts/leaving-link-lost.png"
quit_by_ctrl_w
echo "all ok"
