#!/usr/bin/env bash
# Offline editing in the real program: with the "Morvane (offline)" ports as the last connection
# and no simulator, the program connects to the offline synthesizer at launch; a damaged offline
# bank file is set aside and the program still connects.
#   offline_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
mkdir -p "$artefacts"
export HOME
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT

source "$(dirname "$0")/common.sh"

bank="$HOME/.local/share/Morvane Editor/offline-bank.morvane-bank"
mkdir -p "$HOME/.config" "$(dirname "$bank")"
cat > "$settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="MIDIInputPort" val="morvane-offline-in"/>
  <VALUE name="MIDIInputPortName" val="Morvane (offline)"/>
  <VALUE name="MIDIOutputPort" val="morvane-offline-out"/>
  <VALUE name="MIDIOutputPortName" val="Morvane (offline)"/>
</PROPERTIES>
XML
printf 'not a bank' > "$bank"

run offline-editor.png connected MORVANE_SIMULATOR=0
grep -q 'name="MIDIInputPort" val="morvane-offline-in"' "$settings" || fail "offline input not kept"
[ ! -e "$bank" ] || fail "the damaged bank file is still in place"
[ "$(cat "$bank.damaged")" = "not a bank" ] || fail "the damaged bank file was not set aside"
echo "all ok"
