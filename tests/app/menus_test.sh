#!/usr/bin/env bash
# Clicks every menu title of the real program, in an order that revisits each, on the connection
# screen and in the editor: each click must open a popup, and Escape must close it; Help's one
# item opens the About box.
#   menus_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Where the titles File, Edit, View and Help sit in the window's menu bar.
title_x=(25 77 135 195)
title_y=12

# Opens the titles in turn; true when every one showed a popup. Screenshots go to
# menu-<screen>-<title>.png.
open_every_title() {
    local screen=$1 id index
    id=$(window_id)
    for index in 3 3 1 2 0 3 2 1 0; do
        xdotool windowfocus --sync "$id" 2>/dev/null || true
        xdotool mousemove --window "$id" "${title_x[$index]}" "$title_y" click 1
        wait_for 3 has_menu || { echo "title $index on the $screen did not open" >&2; return 1; }
        import -window root "$artefacts/menu-$screen-$index.png"
        xdotool key Escape
        wait_for 3 eval '! has_menu' || { echo "title $index on the $screen did not close" >&2; return 1; }
    done
}
about_box() { xwininfo -root -tree | grep -q '"About Morvane Editor"'; }
# Help > "About Morvane Editor..." opens a box that Return closes.
open_about() {
    local id
    id=$(window_id)
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool mousemove --window "$id" "${title_x[3]}" "$title_y" click 1
    wait_for 3 has_menu || return 1
    sleep 0.5 # a popup ignores a click that comes right after it opened
    xdotool mousemove --window "$id" $((title_x[3] + 40)) $((title_y + 25)) click 1
    wait_for 3 about_box || { echo "no About box" >&2; return 1; }
    import -window root "$artefacts/about.png"
    xdotool key Return
    wait_for 3 eval '! about_box' || { echo "the About box stays" >&2; return 1; }
}
connection_menus() { open_every_title connection; }
editor_menus() { connected && open_every_title editor && open_about; }

run menus-connection.png connection_menus MORVANE_SIMULATOR=0
run menus-editor.png editor_menus MORVANE_SIMULATOR=1
echo "all ok"
