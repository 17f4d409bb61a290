#!/usr/bin/env bash
# Storing into bank places through the bank list's menu in the real program, light and dark,
# connected to the simulated synthesizer: "Copy patch" on one place, "Paste patch here" on another
# with its question confirmed, then "Move to place..." swapping two places. The simulator's log
# shows the switches and saves; the state it writes at the end shows what each place holds.
# Screenshots of the menu, the questions and the bank list after each store.
#   store_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

# Right-clicks row $1 and chooses item $2 of its menu (1: "Rename...", 3: "Copy patch",
# 4: "Paste patch here", 5: "Move to place..."); a screenshot of the open menu goes to $3.
menu_item() {
    local attempt keys=() i
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
        at 100 "$(row_y "$1")"
        xdotool click 3
        wait_for 3 has_menu && break
    done
    has_menu || fail "no menu on row $1"
    sleep 0.5 # a popup ignores keys that come right after it opened
    [ -z "${3:-}" ] || import -window root "$3"
    for ((i = 0; i < $2; i++)); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
    wait_for 3 no_menu || fail "the menu of row $1 stays"
}

for name in light dark; do
    settings_in $name
    dump="$HOME/dump-$name"
    mkdir -p "$dump"
    start_connected MORVANE_STATE_DUMP="$dump"

    # "Copy patch" on place 3 ("Sim Bass"), not the edited place 1: the editor switches to it.
    menu_item 2 3 "$artefacts/store-menu-$name.png"
    wait_for 5 eval '[ "$(selects 02)" -ge 1 ]' || fail "no switch to place 3 for the copy"
    sleep 1

    # "Paste patch here" on place 6 ("Sim Pluck"): asked; Escape cancels and nothing is sent.
    menu_item 5 4
    answer_box "Store patch?" Escape
    sleep 1
    [ "$(selects 05)" -eq 0 ] && [ "$(saves)" -eq 0 ] || fail "a cancelled paste sent a switch or a save"
    # Asked again, confirmed with Return: stored with a switch and a save, then back on place 3.
    menu_item 5 4
    answer_box "Store patch?" Return "$artefacts/store-question-$name.png"
    wait_for 10 eval '[ "$(selects 05)" -ge 1 ] && [ "$(saves)" -ge 1 ] && [ "$(selects 02)" -ge 2 ]' \
        || fail "place 6 was not stored, or the editor did not go back to place 3"
    sleep 1
    import -window root "$artefacts/store-pasted-$name.png"

    # "Move to place..." on place 1, typed 8: both places are read and each stored at the other.
    menu_item 0 5
    wait_for 5 shown "Move patch" || fail "no field for the place to move to"
    xdotool windowfocus --sync "$(titled "Move patch")" 2>/dev/null || true
    # The place itself is refused: the dialog says why and stays.
    xdotool type --delay 20 1
    xdotool key Return
    sleep 0.5
    shown "Move patch" || fail "a move onto the place itself closed the dialog"
    import -window root "$artefacts/store-move-field-$name.png"
    xdotool key BackSpace
    xdotool type --delay 20 8
    xdotool key Return
    answer_box "Move patch?" Return "$artefacts/store-move-question-$name.png"
    wait_for 20 eval '[ "$(saves)" -ge 3 ] && [ "$(selects 02)" -ge 3 ]' || fail "the swap did not end on place 3"
    sleep 1
    import -window root "$artefacts/store-moved-$name.png"
    quit_by_ctrl_w

    "$tool" info "$dump/synth.morvane-bank" > "$HOME/places"
    holds() { grep -Eq "^ +$1  $2 " "$HOME/places" || { cat "$HOME/places" >&2; fail "place $1 does not hold $2"; }; }
    holds 3 "Sim Bass"
    holds 6 "Sim Bass"
    holds 1 "Sim Keys"
    holds 8 "Sim Bells"
    echo "ok: $name"
done
echo "all ok"
