# Helpers shared by the real-program tests under tests/app: sourced after setting $program,
# $artefacts and a temporary $HOME (see editor_test.sh).
settings="$HOME/.config/Morvane Editor.xml"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

window_id() { xdotool search --onlyvisible --name '^Morvane Editor$' 2>/dev/null | head -1; }
has_window() { [ -n "$(window_id)" ]; }
# True once the screen shows more than the black root window.
painted() { import -window root "$1" && [ "$(convert "$1" -format '%[fx:mean>0.2]' info:)" = 1 ]; }

# Starts the program in the background ($pid) and waits until its window is drawn.
#   launch <screenshot file> [environment...]
launch() {
    local shot=$1; shift
    env "$@" "$program" 2>/dev/null &
    pid=$!
    wait_for 30 has_window || { kill $pid; fail "no window"; }
    wait_for 30 painted "$shot" || { kill $pid; fail "window not drawn"; }
}

# Presses Ctrl+W and checks that the program ($pid) quits with status 0.
quit_by_ctrl_w() {
    kill -0 $pid || fail "the program ended by itself"
    # Without a window manager the focus is set by hand; a key pressed before the window has taken
    # it is lost, so the key is pressed again until the program is gone.
    local attempt
    for attempt in 1 2 3 4 5; do
        xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
        xdotool key ctrl+w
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

always() { true; }
connected() { grep -q 'name="LastScreenWasSettings" val="0"' "$settings" 2>/dev/null; }

