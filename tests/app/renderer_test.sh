#!/usr/bin/env bash
# The renderer in the real program on a display whose OpenGL runs on the processor (Xvfb's):
# without a stored choice the program draws with the software renderer, and the View menu's line
# says why ("Software rendering (no graphics driver)", ticked). Choosing that line turns it off:
# the program then draws through OpenGL, the user's choice is stored and holds after a restart,
# with the line unticked; choosing it again stores the software renderer. OpenGL draws through a
# child window of its own, which tells the renderers apart from outside.
#   renderer_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# The line sits in the View menu under Appearance and Zoom, 137 pixels below the menu's top.
view_title=(135 12)
line_y=137

children() { xwininfo -tree -id "$(window_id)" | awk '/ child(ren)?[.:]/ { print $1 }'; }
draws_with_opengl() { [ "$(children)" -ge 1 ]; }
draws_with_software() { [ "$(children)" = 0 ]; }
stored() { grep -o 'name="UseSoftwareRenderer" val="[^"]*"' "$settings" 2>/dev/null | cut -d'"' -f4; }
# The menu window's place on the screen.
menu_at() { xwininfo -root -tree | awk '/"menu"/ { split($NF, p, "+"); print p[2], p[3]; exit }'; }

open_view_menu() {
    local attempt
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
        xdotool mousemove --window "$(window_id)" "${view_title[@]}" click 1
        wait_for 3 has_menu && break
    done
    has_menu || fail "no View menu"
    sleep 0.5 # a popup ignores a click that comes right after it opened
}
choose_line() {
    local x y
    read -r x y < <(menu_at)
    xdotool mousemove $((x + 100)) $((y + line_y)) click 1
    wait_for 3 no_menu || fail "the View menu stays"
}

without_feedback
start_connected
wait_for 5 draws_with_software || fail "OpenGL drawing on a display without a graphics driver"
[ -z "$(stored)" ] || fail "a renderer choice was stored: $(stored)"
open_view_menu
import -window root "$artefacts/renderer-software-menu.png"
choose_line
wait_for 5 draws_with_opengl || fail "turning the software renderer off left it on"
wait_for 10 eval '[ "$(stored)" = 0 ]' || fail "the choice of OpenGL was not stored"
import -window root "$artefacts/renderer-opengl.png"
quit_by_ctrl_w

# The stored choice holds after a restart, on the same display.
start_connected
wait_for 5 draws_with_opengl || fail "the stored choice of OpenGL was not kept"
open_view_menu
import -window root "$artefacts/renderer-opengl-menu.png"
choose_line
wait_for 5 draws_with_software || fail "choosing the software renderer again left OpenGL on"
wait_for 10 eval '[ "$(stored)" = 1 ]' || fail "the choice of the software renderer was not stored"
quit_by_ctrl_w
echo "all ok"
