#!/usr/bin/env bash
# Renaming a bank backup in the real program: a bank export is kept as a backup named "Bank
# export"; File > Rename bank backup (sixth line from the end of the menu) opens a dialog with
# that name, and the name typed there is what the library keeps. Screenshots of the dialog,
# light and dark.
#   backup_rename_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

library="$HOME/library.sqlite3"
backup_names() { sqlite3 -readonly "$library" "SELECT name FROM backup ORDER BY id" 2>/dev/null; }
named() { [ "$(backup_names)" = "$1" ]; }

for appearance in light dark; do
    rm -f "$library"* "$HOME/exported.morvane-bank"
    settings_in $appearance
    start_connected PATH="$(own_choosers_path)" MORVANE_LIBRARY="$library"
    ends=$(bank_ends)
    focus
    xdotool key ctrl+shift+e
    wait_for 30 eval '[ "$(bank_ends)" -gt "$ends" ]' || fail "the export did not end"
    choose_file "" "Export bank" "$HOME/exported.morvane-bank"
    wait_for 10 named "Bank export" || fail "the library keeps \"$(backup_names)\", not one \"Bank export\""

    focus
    xdotool mousemove --window "$(window_id)" 25 12 click 1
    wait_for 3 has_menu || fail "no File menu"
    sleep 0.5 # a popup ignores keys that come right after it opened
    xdotool key Up Up Up Up Up Up Right
    sleep 0.5
    xdotool key Return
    wait_for 5 shown "Rename bank backup" || fail "no rename dialog"
    sleep 0.5
    import -window root "$artefacts/backup-rename-$appearance.png"
    xdotool key ctrl+a
    xdotool type --delay 20 "  Live set "
    xdotool key Return
    wait_for 5 gone "Rename bank backup" || fail "the dialog stays"
    wait_for 5 named "Live set" || fail "the library keeps \"$(backup_names)\", not \"Live set\""
    quit_by_ctrl_w
done
echo "ok: bank backup renamed"
