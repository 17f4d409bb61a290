#!/usr/bin/env bash
# The editor's commands in the real program against the simulated synthesizer: every menu title
# opens (screenshots, on the connection screen and in the editor), keys reach the synthesizer
# (its log), a patch copied with Ctrl+Shift+C is text another program can read and paste back
# with Ctrl+Shift+V, and a setting chosen in a menu is still ticked after a restart.
#   commands_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# Messages in the simulator's log that start with these encoded bytes (codes from 0x80 are
# written 62 and their low seven bits), by direction.
count() { grep -c "$1 F0 71 $2" "$log" || true; }
answered() { count "synth>editor" "$1"; }
more_than() { [ "$($1 "$2")" -gt "$3" ]; }
# Presses a key and waits until the editor sent one more message starting with these bytes.
press_and_expect() {
    local before
    before=$(sent "$2")
    press "$1"
    wait_for 5 more_than sent "$2" "$before" || fail "$1 sent no $2"
}

menu_x() { xwininfo -root -tree | grep '"menu"' | head -1 | awk '{ print $NF }' | cut -d+ -f2; }
click_title() {
    focus
    xdotool mousemove $((origin_x + $1)) $((origin_y + 10)) click 1
    wait_for 2 has_menu
}
close_menu() {
    xdotool key Escape
    wait_for 2 no_menu || fail "menu did not close"
}

# The titles are found by clicking along the menu bar: each opens its menu at its own place.
find_titles() {
    read -r origin_x origin_y < <(origin)
    titles=()
    local x last=""
    for x in $(seq 6 8 330); do
        click_title "$x" || continue
        [ "$(menu_x)" != "$last" ] && titles+=("$x") && last=$(menu_x)
        close_menu
        [ ${#titles[@]} -lt 4 ] || break
    done
    [ ${#titles[@]} -eq 4 ] || fail "found ${#titles[@]} menu titles, not 4"
}

# Opens each title in turn and keeps a screenshot of it: menu-<screen>-<title>.png.
shoot_menus() {
    local i names=(file edit view help)
    for i in 0 1 2 3; do
        click_title "${titles[$i]}" || fail "${names[$i]} menu did not open on the $1 screen"
        import -window root "$artefacts/menu-$1-${names[$i]}.png"
        close_menu
    done
}

# The connection screen lists the editor's commands, greyed.
launch "$artefacts/commands-connection.png" MORVANE_SIMULATOR=0
find_titles
shoot_menus connection
quit_by_ctrl_w

launch "$artefacts/commands-editor.png" MORVANE_SIMULATOR=1 MORVANE_SIMULATOR_LOG="$log"
wait_for 30 connected || fail "not connected"
wait_for 10 more_than answered "62 02" 0 || fail "no patch received"
read -r origin_x origin_y < <(origin)
shoot_menus editor

# Keys: reset sends the whole patch (in chunks) and its name; undo and redo send the whole patch;
# the next place is selected; the patch is saved.
press_and_expect ctrl+shift+r "62 00"
wait_for 5 more_than sent "62 07" 0 || fail "the reset sent no name"
press_and_expect ctrl+z "62 00"
press_and_expect ctrl+shift+z "62 00"
patches=$(answered "62 02")
press_and_expect ctrl+Down "62 03 01"
wait_for 5 more_than answered "62 02" "$patches" || fail "no patch after the switch"
# The log shows the answer when the simulator sends it; Save is enabled once the editor has taken it.
sleep 1
press_and_expect ctrl+s "62 04"

# The patch as text for other programs, and back.
sleep 1
press ctrl+shift+c
copied_text() { [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" -eq 1368 ]; }
wait_for 5 copied_text || fail "Ctrl+Shift+C left no 1368 characters of text"
text=$(xclip -o -selection clipboard)
press_and_expect ctrl+shift+n "62 00"
sleep 1
printf '%s\n' "$text" | xclip -i -selection clipboard
names=$(sent "62 07")
press_and_expect ctrl+shift+v "62 00"
wait_for 5 more_than sent "62 07" "$names" || fail "the paste sent no name"
press ctrl+shift+c
same_text() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$text" ]; }
wait_for 5 same_text || fail "the pasted patch differs from the copied one"

# View > Disable feedback (the last item before the library's two), kept over a restart.
click_title "${titles[2]}" || fail "no View menu"
xdotool key Up Up Up Return
wait_for 2 no_menu || fail "menu still open"
quit_by_ctrl_w
grep -q 'name="FeedbackSpeed" val="2"' "$settings" || fail "feedback speed not stored"
launch "$artefacts/commands-restarted.png" MORVANE_SIMULATOR=1
wait_for 30 connected || fail "not connected after the restart"
read -r origin_x origin_y < <(origin)
click_title "${titles[2]}" || fail "no View menu after the restart"
import -window root "$artefacts/menu-restarted-view.png"
close_menu
quit_by_ctrl_w
echo "all ok"
