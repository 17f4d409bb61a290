#!/usr/bin/env bash
# The window remembers: the real program, moved and resized, opens at the same place and size
# after a restart; a position stored off the screen opens centred on it. Screenshots of the View
# menu's zoom levels (those that do not fit say why) and of the About box of an installed copy.
#   window_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

screen_w=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1]}')
screen_h=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[2]}')
stored() { grep -q "name=\"WindowBounds\" val=\"$1\"" "$settings" 2>/dev/null; }
placed_at() { [ "$(origin) $(size)" = "$1" ]; }

# Without a window manager the program's own window takes the moves and resizes the user makes.
launch "$artefacts/window-first.png" MORVANE_SIMULATOR=0
id=$(window_id)
xdotool windowsize "$id" 1300 760
xdotool windowmove "$id" 40 30
wait_for 5 placed_at "40 30 1300 760" || fail "the window is at $(origin) $(size) after the move"
quit_by_ctrl_w
stored "40 30 1300 760" || fail "the settings do not hold the window's bounds"

launch "$artefacts/window-restored.png" MORVANE_SIMULATOR=0
wait_for 5 placed_at "40 30 1300 760" || fail "restarted at $(origin) $(size)"
quit_by_ctrl_w
echo "ok: size and position survive a restart"

# A position beyond the screen (a display since removed): the window opens centred, at its size.
write_settings "WindowBounds=$((screen_w + 500)) 100 1300 760"
launch "$artefacts/window-offscreen.png" MORVANE_SIMULATOR=0
centred="$(((screen_w - 1300) / 2)) $(((screen_h - 760) / 2)) 1300 760"
wait_for 5 placed_at "$centred" || fail "stored off the screen, opened at $(origin) $(size)"
quit_by_ctrl_w
echo "ok: a position off the screen opens centred"

# An installed copy: the program in bin/, its README in share/doc/morvane-editor/. Its View menu
# with the zoom levels open, and its About box, which names the README's place.
prefix="$HOME/prefix"
mkdir -p "$prefix/bin" "$prefix/share/doc/morvane-editor"
cp "$program" "$prefix/bin/morvane-editor"
cp "$(dirname "$0")/../../README.md" "$prefix/share/doc/morvane-editor/README.md"
program="$prefix/bin/morvane-editor"
about_box() { shown "About Morvane Editor"; }
# Light and dark.
for name in light dark; do
    settings_in $name
    start_connected

    # View is the third title; Zoom the submenu below Appearance, opened by resting the mouse on it.
    xdotool mousemove --window "$(window_id)" 135 12 click 1
    wait_for 3 has_menu || fail "no View menu"
    sleep 0.5 # a popup ignores the mouse right after it opened
    xdotool mousemove --window "$(window_id)" 150 140
    wait_for 3 eval '[ "$(xwininfo -root -tree | grep -c "\"menu\"")" -ge 2 ]' || fail "no Zoom submenu"
    sleep 0.3
    import -window root "$artefacts/window-view-zoom-$name.png"
    xdotool key Escape Escape
    wait_for 3 no_menu || fail "the View menu stays"

    xdotool windowfocus --sync "$(window_id)"
    xdotool mousemove --window "$(window_id)" 195 12 click 1
    wait_for 3 has_menu || fail "no Help menu"
    sleep 0.5
    xdotool key Down Return
    wait_for 5 about_box || fail "no About box"
    wait_for 3 no_menu || fail "the Help menu stays"
    sleep 0.3
    import -window root "$artefacts/window-about-$name.png"
    answer_box "About Morvane Editor" Return
    quit_by_ctrl_w
done
echo "all ok"
