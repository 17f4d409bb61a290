#!/usr/bin/env bash
# Offline editing in the real program: with the "Morvane (offline)" ports as the last connection
# and no simulator, the program connects to the offline synthesizer at launch; a damaged offline
# bank file is set aside, a box names it, and the program still connects; a bank file left by an earlier run is
# read, and a save (after Randomize Patch) rewrites it.
#   offline_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

bank="$HOME/.local/share/Morvane Editor/offline-bank.morvane-bank"
mkdir -p "$(dirname "$bank")"
write_settings MIDIInputPort=morvane-offline-in "MIDIInputPortName=Morvane (offline)" \
    MIDIOutputPort=morvane-offline-out "MIDIOutputPortName=Morvane (offline)"
printf 'not a bank' > "$bank"

# The damaged file is told in a box at connection, which names the file kept aside.
launch "$artefacts/offline-editor.png" MORVANE_SIMULATOR=0
wait_for 30 connected || { kill $pid; fail "not connected to the offline synthesizer"; }
wait_for 10 shown "Offline bank damaged" || fail "no box about the damaged offline bank"
import -window root "$artefacts/offline-damaged-box.png"
xdotool windowfocus --sync "$(titled "Offline bank damaged")" 2>/dev/null || true
xdotool key Return
wait_for 5 gone "Offline bank damaged" || fail "the box about the damaged offline bank stays"
quit_by_ctrl_w
grep -q 'name="MIDIInputPort" val="morvane-offline-in"' "$settings" || fail "offline input not kept"
[ ! -e "$bank" ] || fail "the damaged bank file is still in place"
[ "$(cat "$bank.damaged")" = "not a bank" ] || fail "the damaged bank file was not set aside"

# A bank of one patch of its own, the default patch elsewhere (the factory bank holds several).
"$tool" random --seed 5 "$HOME/first.syx" > /dev/null
"$tool" merge "$bank" "$HOME/first.syx"
before=$(md5sum < "$bank")
randomize_and_save() {
    xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
    xdotool key ctrl+shift+n
    sleep 0.5
    xdotool key ctrl+s
    wait_for 3 eval '[ "$(md5sum < "$bank")" != "$before" ]'
}
launch "$artefacts/offline-saved.png" MORVANE_SIMULATOR=0
wait_for 30 connected || { kill $pid; fail "not connected to the offline synthesizer"; }
sleep 1
wait_for 20 randomize_and_save || { kill $pid; fail "a save did not rewrite the offline bank file"; }
quit_by_ctrl_w
"$tool" info "$bank" | grep -q '199 of 200 places hold the default patch' || fail "the bank was not read from its file"
echo "all ok"
