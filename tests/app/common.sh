# Helpers shared by the real-program tests under tests/app. A test sets $program and $artefacts
# and sources this file, which gives it the screenshot folder, a temporary $HOME (removed at exit,
# together with a program still running as $pid), the settings file and the simulator log paths.
# What the programs it starts print on stderr is kept in $program_errors and shown when the test
# fails (a sanitizer's report, a failed assertion of a debug build).
mkdir -p "$artefacts"
export HOME
HOME=$(mktemp -d)
# The editor's data (the offline bank, the patch library) goes to the temporary $HOME as well.
unset XDG_DATA_HOME
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT
settings="$HOME/.config/Morvane Editor.xml"
log="$HOME/simulator.log"
program_errors="$HOME/program.stderr"

# Starts the next run with live feedback off (unless settings exist already): knobs, meters and
# scopes stand still for pixel comparisons and screenshots that must not change from run to run.
without_feedback() {
    [ -f "$settings" ] && return
    write_settings FeedbackSpeed=2
}

# Starts the next run from a fresh settings folder in the appearance $1 (light or dark), with
# live feedback off (see without_feedback) and the settings name=value given after it.
#   settings_in <light|dark> [name=value...]
settings_in() {
    local appearance
    case $1 in
        light) appearance=1 ;;
        dark) appearance=2 ;;
        *) fail "no appearance \"$1\"" ;;
    esac
    shift
    rm -rf "$HOME/.config"
    write_settings FeedbackSpeed=2 "Appearance=$appearance" "$@"
}

# Writes the settings file the next run starts with, one setting for each name=value argument.
write_settings() {
    mkdir -p "$(dirname "$settings")"
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n'
        local pair
        for pair in "$@"; do
            printf '  <VALUE name="%s" val="%s"/>\n' "${pair%%=*}" "${pair#*=}"
        done
        printf '</PROPERTIES>\n'
    } > "$settings"
}

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$program_errors" ]; then
        echo "-- the program's stderr:" >&2
        tail -n 60 "$program_errors" >&2
    fi
    exit 1
}

# The lines of a program's stderr in file $1 without those only a debug build of the framework
# prints (its version at start, X errors it reports and ignores).
program_lines() { grep -v -e '^JUCE v[0-9]' -e '^ERROR: X returned ' "$1" || true; }

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

window_id() { xdotool search --onlyvisible --name '^Morvane Editor( - .*)?$' 2>/dev/null | head -1; }
has_window() { [ -n "$(window_id)" ]; }
# True once the screen shows more than the black root window.
painted() { import -window root "$1" && [ "$(convert "$1" -format '%[fx:mean>0.2]' info:)" = 1 ]; }

# Starts the program in the background ($pid) and waits until its window is drawn.
#   launch <screenshot file> [environment...]
launch() {
    local shot=$1; shift
    env "$@" "$program" 2>>"$program_errors" &
    pid=$!
    wait_for 30 has_window || { kill $pid; fail "no window"; }
    wait_for 30 painted "$shot" || { kill $pid; fail "window not drawn"; }
}

# Presses Ctrl+W and checks that the program ($pid) quits with status 0. A question before
# quitting (a modified patch, a running transfer) is answered with its first button, Return.
quit_by_ctrl_w() {
    kill -0 $pid || fail "the program ended by itself"
    # Without a window manager the focus is set by hand; a key pressed before the window has taken
    # it is lost, so the key is pressed again until the program is gone.
    local attempt
    for attempt in 1 2 3 4 5; do
        if shown Quit; then
            answer_quit Return || true
        else
            xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
            xdotool key ctrl+w
        fi
        wait_for 3 eval "! kill -0 $pid 2>/dev/null" && break
    done
    kill -0 $pid 2>/dev/null && { kill $pid; fail "Ctrl+W did not quit"; }
    wait $pid || fail "exit status $?"
}

# Starts the program, waits for its window, saves a screenshot, presses Ctrl+W and checks it quits.
#   run <screenshot name> <condition to wait for before the screenshot> [environment...]
run() {
    local shot="$artefacts/$1" ready=$2; shift 2
    launch "$shot" "$@"
    wait_for 30 $ready || { kill $pid; fail "$ready"; }
    import -window root "$shot"
    quit_by_ctrl_w
    echo "ok: $shot"
}

# Starts the program ($pid) connected to the simulated synthesizer, which logs to $log, and waits
# until the editor is shown, settled and has the keyboard focus.
#   start_connected [environment...]
start_connected() {
    rm -f "$log"
    env MORVANE_SIMULATOR=1 MORVANE_SIMULATOR_LOG="$log" "$@" "$program" 2>>"$program_errors" &
    pid=$!
    wait_for 30 has_window || fail "no window"
    wait_for 30 connected || fail "not connected"
    wait_for 10 eval '[ -s "$log" ]' || fail "no simulator log"
    sleep 2
    xdotool windowfocus --sync "$(window_id)"
}

# Gives the program's window the keyboard focus (there is no window manager to do it), and
# presses the key $1 in it.
focus() { xdotool windowfocus --sync "$(window_id)"; }
press() { focus; xdotool key "$1"; }
# The window's title, and waiting for it to read $1.
title() { xdotool getwindowname "$(window_id)"; }
titled_as() { [ "$(title)" = "$1" ]; }
expect_title() { wait_for 5 titled_as "$1" || fail "the title reads \"$(title)\", not \"$1\""; }

# Messages the editor sent, by their first encoded bytes $1 (codes from 0x80 are written 62 and
# their low seven bits): switches to place $1 + 1 (two hex digits), saves, ends of bank transfers.
sent() { grep -c "editor>synth F0 71 $1" "$log" || true; }
selects() { sent "62 03 $1 F7"; }
saves() { sent "62 04 F7"; }
bank_ends() { sent "62 61 F7"; }
# The middle of the bank list's row $1 (from 0) in the window: the rows start below the menu bar,
# 22 pixels each.
row_y() { echo $((24 + $1 * 22 + 11)); }
# The colour of the pixel ($2, $3) of the image $1, as six hex digits.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# The window's upper-left corner on the screen, and its size.
origin() { xwininfo -id "$(window_id)" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
size() { extent "$(window_id)"; }
extent() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }
# Moves the mouse to ($1, $2) in the window, offset by $3 $4 pixels.
at() {
    read -r ox oy < <(origin)
    xdotool mousemove $((ox + $1 + ${3:-0})) $((oy + $2 + ${4:-0}))
}
# Whether one of the program's popup menus is open (the framework names their windows "menu").
has_menu() { xwininfo -root -tree | grep -q '"menu"'; }
no_menu() { ! has_menu; }
# Module edits the editor sent (codes 0x00..0x3F), not the feedback requests beside them.
edits() { grep -c "editor>synth F0 71 [0-3][0-9A-F] " "$log" || true; }

# The framework's own file choosers, which take a typed path: a program started with this PATH
# finds no zenity or kdialog.
own_choosers_path() {
    mkdir -p "$HOME/bin"
    ln -sf "$(command -v which)" "$HOME/bin/which"
    echo "$HOME/bin"
}
# Answers the question before quitting with the key $1 (Return: its first button, Escape: Cancel),
# pressed again while the question stays (a key sent before the box has the focus is lost).
answer_quit() {
    local attempt
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$(titled Quit)" 2>/dev/null || true
        xdotool key "$1"
        wait_for 2 gone Quit && return 0
    done
    return 1
}
# The window titled exactly $1 (a title such as "Replace patch?" is no pattern).
titled() {
    local pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g')
    xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null | head -1
}
shown() { [ -n "$(titled "$1")" ]; }
gone() { [ -z "$(titled "$1")" ]; }
# Opens the chooser titled $2 with the key $1 in the main window (none: it opens by itself),
# types the path $3 into its file field and confirms: the first Return goes to the path's folder
# with the name filled in, the second chooses it.
choose_file() {
    local key=$1 title=$2 path=$3
    # A key pressed while the window is still taking the focus on a loaded machine is lost: press
    # it again until the chooser shows.
    local attempt
    for attempt in 1 2 3; do
        [ -z "$key" ] || { xdotool windowfocus --sync "$(window_id)"; xdotool key "$key"; }
        wait_for 5 shown "$title" && break
    done
    shown "$title" || fail "no chooser \"$title\""
    type_chooser_path "$(titled "$title")" "$path"
    xdotool key Return
    sleep 0.3
    xdotool key Return
    wait_for 5 gone "$title" || fail "the chooser \"$title\" stays"
}
# Types the path $2 into the file field of the chooser window $1, over what it held.
type_chooser_path() {
    local w h
    read -r w h < <(extent "$1")
    xdotool mousemove --window "$1" $((w / 2)) $((h - 64)) click 1
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
}
# In the open folder chooser titled $1, goes into the folder $2 and chooses it with Open (right of
# Cancel, along the bottom).
choose_folder() {
    local id w h
    wait_for 5 shown "$1" || fail "no chooser \"$1\""
    id=$(titled "$1")
    type_chooser_path "$id" "$2/"
    xdotool key Return
    sleep 0.5
    read -r w h < <(extent "$id")
    xdotool mousemove --window "$id" $((w - 56)) $((h - 25)) click 1
    wait_for 5 gone "$1" || fail "the chooser \"$1\" stays"
}
# Waits for the box titled $1 and answers it with the key $2 (Return: its first button, Escape:
# its last); a screenshot of the box goes to $3 when given.
answer_box() {
    wait_for 10 shown "$1" || fail "no box \"$1\""
    [ -z "${3:-}" ] || import -window root "$3"
    # The box may not have the keyboard focus yet when the first key comes: press again while it
    # stays.
    local attempt
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$(titled "$1")" 2>/dev/null || true
        xdotool key "$2"
        wait_for 3 gone "$1" && return
    done
    fail "the box \"$1\" stays"
}
# For bank imports stopped midway, with the morvane-patch tool $tool: $HOME/new.morvane-bank holds
# 200 copies of one patch (200 whole-patch steps of 200 ms each), $HOME/old.syx another patch.
make_bank_to_import() {
    "$tool" random --seed 11 "$HOME/new.syx" > /dev/null
    "$tool" random --seed 12 "$HOME/old.syx" > /dev/null
    local all
    mapfile -t all < <(copies_of_new 200)
    "$tool" merge "$HOME/new.morvane-bank" "${all[@]}"
}
copies_of_new() { local i; for ((i = 0; i < $1; i++)); do echo "$HOME/new.syx"; done; }
# The bank file $1, which held old.syx in place 1 and the default patch elsewhere, after an import
# of new.morvane-bank stopped midway: whole, the imported patch in its first places and the default
# patch in every other. Sets $written to the number of places imported.
expect_stopped_import() {
    local bank=$1 defaults first
    [ "$(stat -c %s "$bank")" = 204800 ] || fail "the offline bank is $(stat -c %s "$bank") bytes"
    defaults=$("$tool" info "$bank" | sed -n 's/^ *\([0-9]*\) of 200 places hold the default patch$/\1/p')
    [ -n "$defaults" ] || fail "the offline bank cannot be read"
    written=$((200 - defaults))
    [ "$written" -gt 1 ] && [ "$written" -lt 200 ] || fail "$written places imported before the stop"
    mapfile -t first < <(copies_of_new "$written")
    "$tool" merge "$HOME/expected.morvane-bank" "${first[@]}"
    "$tool" diff "$HOME/expected.morvane-bank" "$bank" > "$HOME/diff" || fail "the offline bank is torn: $(head -3 "$HOME/diff")"
}
# Imports the bank file $1 through File > Import Bank... and confirms the question "Replace all
# 200 patches of the Morvane with ...?" with Return; a screenshot of the question goes to $2.
import_bank_file() {
    choose_file ctrl+shift+i "Import bank" "$1"
    answer_box "Replace the bank?" Return "${2:-}"
}
# File > Reset Bank (the item above Close Window), confirmed with Replace in the question; a
# screenshot of the question goes to $1 when given.
reset_bank() {
    local id w h
    xdotool windowfocus --sync "$(window_id)"
    xdotool mousemove --window "$(window_id)" 25 12 click 1
    wait_for 3 has_menu || fail "no File menu"
    sleep 0.5 # a popup ignores keys that come right after it opened
    xdotool key Up Up Return
    wait_for 5 shown "Reset bank" || fail "no question before the reset"
    # Mapped is not yet drawn: the box paints once the message loop gets to it.
    [ -z "${1:-}" ] || { sleep 0.5; import -window root "$1"; }
    answer_box "Reset bank" Return
}

always() { true; }
connected() { grep -q 'name="LastScreenWasSettings" val="0"' "$settings" 2>/dev/null; }

