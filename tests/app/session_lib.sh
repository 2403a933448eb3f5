# The helpers of the scripted window sessions (window_session.sh, comfort_session.sh): a virtual X server,
# the game under it, real X input, the game's event log and its pictures on request.
#
# The sourcing script sets: out (its folder), events (the event log), log (the game's log), win_w and win_h
# (the window), then calls start_xvfb and start_game ARGS...; afterwards game_pid and wid are set.

xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    # What the window showed when it went wrong, if the game still answers.
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        local before
        before=$(grep -c '^screenshot [0-9]*: ' "$log" || true)
        kill -USR1 "$game_pid" 2>/dev/null || true
        for _ in $(seq 1 30); do
            [ "$(grep -c '^screenshot [0-9]*: ' "$log" || true)" -gt "$before" ] && break
            sleep 0.1
        done
        local last
        last=$(grep '^screenshot [0-9]*: ' "$log" | tail -n 1 | sed 's/^screenshot [0-9]*: //')
        [ "$(grep -c '^screenshot [0-9]*: ' "$log" || true)" -gt "$before" ] && cp "$last" "$out/failure.png" &&
            echo "the window at the failure: $out/failure.png" >&2
    fi
    echo "---- last game log lines ----" >&2
    tail -n 20 "$log" >&2 || true
    echo "---- last events ----" >&2
    tail -n 10 "$events" >&2 || true
    exit 1
}

# Starts a virtual screen (720x1280, or the size $xvfb_screen names, e.g. 1080x1920x24) and points DISPLAY at it.
start_xvfb() {
    # -displayfd picks a free display and writes its number; -terminate ends the server once the game has gone.
    exec 3>"$out/display"
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-720x1280x24}" -nolisten tcp -terminate >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$out/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
        sleep 0.1
    done
    [ -s "$out/display" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n 1 "$out/display")"
}

# Starts the game with ARGS in the window, its events in $events and its log in $log, and waits for its window.
start_game() {
    # Sound and display libraries keep a few allocations for the process's lifetime.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    "$binary" "$@" --window "${win_w}x${win_h}" --screenshot-on-signal "$out/shots" --event-log "$events" \
        >"$out/stdout.log" 2>"$log" &
    game_pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Wallkeeper$' | head -n 1) || fail "the game window did not appear"
    [ -n "$wid" ] || fail "the game window did not appear"
    echo "window $wid on display $DISPLAY"
}

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game exited early"; }

# Events matching a pattern so far.
count() { grep -c -- "$1" "$events" || true; }

# Waits until more than N events match the pattern; fails after the timeout (seconds).
wait_more() {
    local pattern="$1" seen="$2" limit="$3" what="$4" waited=0
    while [ "$(count "$pattern")" -le "$seen" ]; do
        alive
        [ "$waited" -ge $((limit * 10)) ] && fail "timed out after ${limit}s waiting for $what"
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Asks the game for the buttons it shows now; prints them, one JSON line each.
buttons() {
    local before waited=0
    before=$(count '"k":"buttons"')
    kill -USR2 "$game_pid"
    while [ "$(count '"k":"buttons"')" -le "$before" ]; do
        alive
        [ "$waited" -ge 100 ] && fail "the game did not list its buttons"
        sleep 0.1
        waited=$((waited + 1))
    done
    awk '/"k":"button",/ { batch = batch $0 "\n" } /"k":"buttons"/ { last = batch; batch = "" } END { printf "%s", last }' \
        "$events"
}

# "X Y" of the leftmost button matching the pattern, or nothing.
find_button() {
    buttons | grep -F -- "$1" | sed -E 's/.*"x":(-?[0-9]+),"y":(-?[0-9]+).*/\1 \2/' | sort -n -k1,1 | head -n 1
}

# "X Y" of the last button matching the pattern in the interface's order (the topmost panel's), or nothing.
find_last_button() {
    buttons | grep -F -- "$1" | sed -E 's/.*"x":(-?[0-9]+),"y":(-?[0-9]+).*/\1 \2/' | tail -n 1
}

# A real click at the window pixel "X Y": move there, settle, press, release.
click_at() {
    set -- $1
    alive
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
}

# A real click on the button matching the pattern (the leftmost).
click() {
    local at
    at=$(find_button "$1" || true)
    [ -n "$at" ] || fail "no button $1 on the screen; it shows: $(buttons | tr '\n' ' ')"
    click_at "$at"
}

# A real click on the button matching the pattern in the topmost panel.
click_last() {
    local at
    at=$(find_last_button "$1" || true)
    [ -n "$at" ] || fail "no button $1 on the screen; it shows: $(buttons | tr '\n' ' ')"
    click_at "$at"
}

# Asks the game for a picture of its next frame and keeps it as NAME.png once written.
shoot() {
    local name="$1" before path
    before=$(grep -c '^screenshot [0-9]*: ' "$log" || true)
    kill -USR1 "$game_pid"
    local waited=0
    while [ "$(grep -c '^screenshot [0-9]*: ' "$log" || true)" -le "$before" ]; do
        alive
        [ "$waited" -ge 100 ] && fail "no picture came for $name"
        sleep 0.1
        waited=$((waited + 1))
    done
    path=$(grep '^screenshot [0-9]*: ' "$log" | tail -n 1 | sed 's/^screenshot [0-9]*: //')
    cp "$path" "$out/$name.png"
    echo "picture $name: $out/$name.png"
}

# "X Y" of the leftmost button matching the pattern, or nothing, once it shows (waits up to N seconds).
wait_button() {
    local pattern="$1" limit="$2" at="" waited=0
    while :; do
        at=$(find_button "$pattern" || true)
        [ -n "$at" ] && break
        [ "$waited" -ge $((limit * 2)) ] && fail "no button $pattern within ${limit}s; the screen shows: $(buttons | tr '\n' ' ')"
        sleep 0.5
        waited=$((waited + 1))
    done
}

# Waits until the button matching the pattern shows at the same pixel in two lists in a row, a fifth of a second
# apart: the panel or screen that holds it has finished moving in (up to N seconds).
wait_settled() {
    local pattern="$1" limit="$2" at="" before="" waited=0
    while :; do
        at=$(find_button "$pattern" || true)
        [ -n "$at" ] && [ "$at" = "$before" ] && break
        before="$at"
        [ "$waited" -ge $((limit * 5)) ] && fail "the button $pattern did not settle within ${limit}s"
        sleep 0.2
        waited=$((waited + 1))
    done
}

# Waits until no button matches the pattern (up to N seconds).
wait_gone() {
    local pattern="$1" limit="$2" waited=0
    while [ -n "$(find_button "$pattern" || true)" ]; do
        [ "$waited" -ge $((limit * 5)) ] && fail "the button $pattern is still on the screen after ${limit}s"
        sleep 0.2
        waited=$((waited + 1))
    done
}

# The gold the main menu shows.
gold_shown() { buttons | grep -F -- "$gold_label" | sed -E 's/.*"text":"(-?[0-9]+)".*/\1/' | head -n 1 || true; }

pause_state='"machine":"Game","state":"None"'
panel_open() { echo "\"k\":\"panel\",\"name\":\"$1\",\"open\":true"; }
panel_closed() { echo "\"k\":\"panel\",\"name\":\"$1\",\"open\":false"; }
# Every scene opens behind the loading curtain; the game names it in the event log once the curtain has lifted.
scene_shown() { echo "\"k\":\"scene\",\"name\":\"$1\""; }

is_open() {
    local last
    last=$(grep -F -- "\"k\":\"panel\",\"name\":\"$1\"," "$events" | tail -n 1)
    case "$last" in *'"open":true'*) return 0 ;; esac
    return 1
}
tap_away() {
    local taps=0
    while is_open "$1"; do
        alive
        [ "$taps" -ge 60 ] && fail "the $1 panel did not close"
        xdotool mousemove --window "$wid" $((win_w / 2)) $((win_h * 7 / 10))
        sleep 0.1
        xdotool click 1
        sleep 0.4
        taps=$((taps + 1))
    done
}

# Presses the button matching PRESS, waits for the panel NAME to open and for its button matching SETTLE to stand
# still.
open_panel() {
    local name="$1" press="$2" settle="$3" opened
    opened=$(count "$(panel_open "$name")")
    click "$press"
    wait_more "$(panel_open "$name")" "$opened" 20 "the $name panel"
    wait_settled "$settle" 15
}

# Presses the button matching PRESS in the topmost panel and waits for the panel NAME to close.
close_panel() {
    local name="$1" press="$2" closed
    closed=$(count "$(panel_closed "$name")")
    click_last "$press"
    wait_more "$(panel_closed "$name")" "$closed" 15 "the $name panel to close"
}

# Answers the open question box with "确定" (or the button matching $1) and waits for it to close.
answer_box() {
    local button="${1:-}" closed
    [ -n "$button" ] || button='"name":"Enter"'
    closed=$(count "$(panel_closed MessageBox)")
    sleep 0.5  # its opening animation
    click "$button"
    wait_more "$(panel_closed MessageBox)" "$closed" 15 "the question box to close"
}

# Ends the battle from the pause menu (the bottom bar's pause button, then "放弃", confirmed) and waits for the
# result panel.
end_battle() {
    open_panel Continue "$pause_button" "$give_up"
    local asked wins
    asked=$(count "$(panel_open MessageBox)")
    wins=$(count "$(panel_open Win)")
    click "$give_up"
    wait_more "$(panel_open MessageBox)" "$asked" 15 "the question before giving up"
    answer_box
    wait_more "$(panel_open Win)" "$wins" 20 "the result panel"
    wait_settled "$result_go_on" 15
}

# From the result panel back to the main menu: its continue, then the curtain lifts.
back_to_menu() {
    local what="$1" menus
    menus=$(count "$(scene_shown Main)")
    click "$result_go_on"
    wait_more "$(scene_shown Main)" "$menus" 60 "the main menu"
    wait_button "$what" 30
}

