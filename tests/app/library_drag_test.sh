#!/usr/bin/env bash
# Sounds dragged out of the Library onto the bank list in the real program, light and dark,
# against the simulated synthesizer. The bank list is hidden while the Library tab shows: the drag
# passes over the "Bank" tab, which brings the list back, then goes on to a row. One result dropped
# on row 5 is stored at place 5 after the "Replace ..." question; two Shift-selected results
# dropped on row 8 land at places 8 and 9 in the list's order. The simulator's bank, written at the
# end, holds them there. Screenshots of the highlight during each drag and of each question.
#   library_drag_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

# Where things are in the window: bank row n (from 1) is row_y's row n - 1; the
# Library's results start below its search field and filters, two lines (34 pixels) each; the
# tabs sit at the bottom of the left column. A result is pressed near its lower left corner and
# dropped near the row's right end, so the image of the dragged rows hangs above and to the right
# of the mouse and the highlighted rows show beside it.
place_y() { row_y $(($1 - 1)); }
result_y() { echo $((107 + ($1 - 1) * 34 + 10)); }
result_bottom() { echo $((107 + ($1 - 1) * 34 + 28)); }
tab_bank_x=50
tab_y=676

# Three sounds of their own in the library before the editor starts, named "Random 11" to
# "Random 13", sorted by name in the results.
library="$HOME/library.sqlite3"
for seed in 11 12 13; do
    "$tool" random --seed $seed "$HOME/random-$seed.morvane-patch" > /dev/null
done
"$tool" library --library "$library" add "$HOME"/random-1[123].morvane-patch > /dev/null

# Presses the mouse on result $1, moves in steps over the Bank tab to row $2, where the
# screenshot $3 is taken, and releases there.
drag_to_row() {
    local x=8 y row=$2 shot=$3 step
    y=$(result_bottom "$1")
    at "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    for step in 1 2 3 4 5 6; do
        at "$x" $((y + step * 6))
        sleep 0.05
    done
    # Down the column to the Bank tab, which shows the bank list in the Library's place.
    for step in 1 2 3 4 5 6 7 8; do
        at $((x + (tab_bank_x - x) * step / 8)) $((y + 36 + (tab_y - y - 36) * step / 8))
        sleep 0.05
    done
    sleep 0.5
    # Up the bank list to the row.
    local target
    target=$(place_y "$row")
    for step in 1 2 3 4 5 6 7 8 9 10; do
        at $((tab_bank_x + (170 - tab_bank_x) * step / 10)) $((tab_y + (target - tab_y) * step / 10))
        sleep 0.05
    done
    sleep 0.5
    import -window root "$shot"
    xdotool mouseup 1
}

# Waits for the question titled $1, lets the dropped rows' image fade, takes the screenshot $2 and
# answers Replace (Return). Where the image hung, right of the left column above row $3, the
# editor must look as it did before the drag ($HOME/before.png): a display without a compositor
# keeps the faded image's pixels there until the editor draws again.
question() {
    wait_for 10 shown "$1" || fail "no question \"$1\" after the drop"
    sleep 1
    import -window root "$2"
    local ox oy area differ
    read -r ox oy < <(origin)
    area="160x30+$((ox + 195))+$((oy + $(place_y "$3") - 35))"
    convert "$HOME/before.png" -crop "$area" +repage "$HOME/area-before.png"
    convert "$2" -crop "$area" +repage "$HOME/area-after.png"
    differ=$(compare -metric AE "$HOME/area-before.png" "$HOME/area-after.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "the dragged rows' image is still drawn after the drop ($differ pixels differ)"
    answer_box "$1" Return
}

# Drags the selection from result $1 onto row $2, answers the question titled $3 and waits for
# the $4 saves of the store to end; screenshots drag-$5-<appearance>.png during the drag and
# drag-$5-question-<appearance>.png of the question.
drop() {
    local expected
    import -window root "$HOME/before.png"
    expected=$(($(saves) + $4))
    drag_to_row "$1" "$2" "$artefacts/drag-$5-$name.png"
    question "$3" "$artefacts/drag-$5-question-$name.png" "$2"
    wait_for 10 eval '[ "$(saves)" -ge "$expected" ]' || fail "$4 patches were not stored after the drop on row $2"
    sleep 2
}

for name in light dark; do
    settings_in $name
    dump="$HOME/dump-$name"
    mkdir -p "$dump"
    start_connected MORVANE_LIBRARY="$library" MORVANE_STATE_DUMP="$dump"

    press ctrl+l
    sleep 0.5
    xdotool type --delay 60 "random"
    sleep 0.5

    # "Random 11" onto row 5: asked, stored at place 5, then back on place 1.
    at 80 "$(result_y 1)"
    xdotool click 1
    sleep 0.5
    drop 1 5 "Store patch?" 1 one

    # "Random 12" and, Shift-selected, "Random 13" onto row 8: places 8 and 9, in that order.
    press ctrl+l
    sleep 0.5
    at 80 "$(result_y 2)"
    xdotool click 1
    sleep 0.3
    at 80 "$(result_y 3)"
    xdotool keydown shift click 1 keyup shift
    sleep 0.5
    drop 3 8 "Store patches?" 2 two
    import -window root "$artefacts/drag-stored-$name.png"
    quit_by_ctrl_w

    places="$HOME/places-$name"
    "$tool" split --all "$dump/synth.morvane-bank" "$places" > /dev/null
    for pair in 005:11 008:12 009:13; do
        place=$(ls "$places/${pair%%:*}"*)
        "$tool" diff "$HOME/random-${pair#*:}.morvane-patch" "$place" > /dev/null \
            || fail "place ${pair%%:*} does not hold Random ${pair#*:} ($name)"
    done
    "$tool" diff "$HOME/random-11.morvane-patch" "$(ls "$places"/004*)" > /dev/null \
        && fail "place 4 was stored too ($name)"
    "$tool" diff "$HOME/random-13.morvane-patch" "$(ls "$places"/010*)" > /dev/null \
        && fail "place 10 was stored too ($name)"
    echo "ok: $name"
done
echo "all ok"
