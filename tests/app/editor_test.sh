#!/usr/bin/env bash
# Runs the real program on the X display of the caller (Xvfb under ctest) with a temporary HOME:
# it must start, show the connection screen, connect to the simulated synthesizer, quit on
# Ctrl+W and leave its settings in ~/.config/Morvane Editor.xml.
#   editor_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Without the simulator no port exists: the connection screen stays.
run connection-screen.png always MORVANE_SIMULATOR=0

# With the simulator the program connects at launch; entering the editor is written to the
# settings (saved by the framework shortly after the change).
run editor.png connected MORVANE_SIMULATOR=1
grep -q 'name="MIDIInputPort" val="morvane-simulator-in"' "$settings" || fail "input port not remembered"
grep -q 'name="MIDIOutputPortName" val="Morvane"' "$settings" || fail "output port not remembered"

# Connected, the view shows the received patch: columns, module slots and the mapping row.
run advanced-view.png connected MORVANE_SIMULATOR=1

# A corrupt settings file gives the defaults: the program starts, connects and rewrites it.
printf '<PROPERTIES><VALUE name=' > "$settings"
run corrupt-settings.png connected MORVANE_SIMULATOR=1
grep -q '<PROPERTIES>' "$settings" || fail "settings not rewritten"
echo "all ok"
