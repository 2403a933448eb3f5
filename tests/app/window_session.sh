#!/usr/bin/env bash
# A scripted session in the real window, under a virtual X server, driven by real X input from outside the game:
# from the main menu into the first stage, buy a card in the shop, start the wave, wait for the next pause
# between waves, then end the battle and reach the result panel. Pictures of the shop, the battle, the pause and
# the result panel are taken when this script asks for them (SIGUSR1) and must be more than a blank screen.
#
# The game tells the script where it is through its event log (--event-log): scenes on screen, state changes of the
# game machine ("None" is the pause between waves), cards added, panels opened and closed.
#
# Usage: window_session.sh WALLKEEPER [OUTDIR]     (pictures and logs go to OUTDIR/window-session)
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

binary="$1"
out="${2:-$(mktemp -d)}/window-session"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool not installed: skipped"; exit 77; }

# ---- where the buttons are ----------------------------------------------------------------------------------------
# The game lists the buttons it shows on SIGUSR2 (name, label, window pixel); they are found by these patterns.
start_stage='"text":"开始战斗"'  # main menu
buy_offer='"name":"Buy"'        # shop: an offer's buy button (the leftmost is taken)
next_wave='"name":"Next"'       # bottom bar: "开始"
box_cancel='"name":"Cancel"'    # the continue question when the wall falls: "取消"
give_up='"text":"放弃"'         # pause menu
# The bottom bar's pause button (its menu gives up the battle). Without one, the result panel is reached by letting
# the wall fall (six to eight waves with the opening cards).
pause_button='"name":"Pause"'
shop_button='"name":"Shop"'     # bottom bar: "商店" opens or closes the shop

win_w=540
win_h=960
seed="${WK_SESSION_SEED:-5}"

rm -rf "$out"
mkdir -p "$out/shots"
events="$out/events.jsonl"
log="$out/game.log"
: >"$events"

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

# ---- the virtual screen -------------------------------------------------------------------------------------------
# -displayfd picks a free display and writes its number; -terminate ends the server once the game has gone.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp -terminate >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
    sleep 0.1
done
[ -s "$out/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n 1 "$out/display")"

# ---- the game -----------------------------------------------------------------------------------------------------
# Sound and display libraries keep a few allocations for the process's lifetime.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# --frames bounds the run should this script be killed before it can close the game.
"$binary" --seed "$seed" --data-dir "$out/data" --advert fail --window "${win_w}x${win_h}" --frames 40000 \
    --screenshot-on-signal "$out/shots" --event-log "$events" >"$out/stdout.log" 2>"$log" &
game_pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Wallkeeper$' | head -n 1) || fail "the game window did not appear"
[ -n "$wid" ] || fail "the game window did not appear"
echo "window $wid on display $DISPLAY"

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

# A real click on the button matching the pattern: move there, settle, press, release.
click() {
    local at
    at=$(find_button "$1")
    [ -n "$at" ] || fail "no button $1 on the screen; it shows: $(buttons | tr '\n' ' ')"
    set -- $at
    alive
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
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

pause_state='"machine":"Game","state":"None"'
panel_open() { echo "\"k\":\"panel\",\"name\":\"$1\",\"open\":true"; }

# ---- 1. main menu -> the stage ------------------------------------------------------------------------------------
# Every scene opens behind the loading curtain; the game names it in the event log once the curtain has lifted.
scene_shown() { echo "\"k\":\"scene\",\"name\":\"$1\""; }
wait_more "$(scene_shown Main)" 0 60 "the main menu"
click "$start_stage"
wait_more "$(scene_shown Fight)" 0 60 "the battle"
wait_more "$pause_state" 0 30 "the battle's first pause"

# A fresh profile sees the stage's opening dialogue, then the six tutorial pages: tap through them.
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
        xdotool mousemove --window "$wid" 270 700
        sleep 0.1
        xdotool click 1
        sleep 0.4
        taps=$((taps + 1))
    done
}
tap_away Guide
for page in 1 2 3 4 5 6; do
    sleep 0.5
    tap_away "Guide$page"
done
sleep 0.5
# The tutorial closed the panels: open the shop again.
[ -n "$(find_button "$buy_offer")" ] || click "$shop_button"
sleep 0.5
shoot shop

# ---- 2. buy a card ------------------------------------------------------------------------------------------------
cards=$(count '"k":"card"')
click "$buy_offer"
wait_more '"k":"card"' "$cards" 15 "the bought card"
bought=$(grep '"k":"card"' "$events" | tail -n 1)
echo "bought: $bought"
case "$bought" in *'"coin":10}'*) fail "the card came for free: $bought" ;; esac

# ---- 3. the wave ----------------------------------------------------------------------------------------------------
pauses=$(count "$pause_state")
attacks=$(count '"machine":"Game","state":"CommonAtt"')
click "$next_wave"
wait_more '"machine":"Game","state":"CommonAtt"' "$attacks" 60 "the wave's attacks"
hits=$(count '"k":"hit"')
for _ in $(seq 1 30); do [ "$(count '"k":"hit"')" -gt "$hits" ] && break; sleep 0.1; done
shoot battle
wait_more "$pause_state" "$pauses" 120 "the next pause between waves"
echo "reached the pause after the wave"
sleep 1
shoot pause

# ---- 4. the result panel --------------------------------------------------------------------------------------------
if [ -n "$(find_button "$pause_button")" ]; then
    echo "ending the battle from the pause menu"
    click "$pause_button"
    wait_more "$(panel_open Continue)" 0 15 "the pause menu"
    sleep 1  # its opening animation
    click "$give_up"
else
    echo "no pause button: playing on until the wall falls"
    # Without a pause button: start wave after wave until the wall falls (or the stage is won).
    for _ in $(seq 1 14); do
        [ "$(count "$(panel_open MessageBox2)")" -gt 0 ] || [ "$(count "$(panel_open Win)")" -gt 0 ] && break
        pauses=$(count "$pause_state")
        click "$next_wave"
        waited=0
        while [ "$(count "$pause_state")" -le "$pauses" ]; do
            alive
            [ "$(count "$(panel_open MessageBox2)")" -gt 0 ] || [ "$(count "$(panel_open Win)")" -gt 0 ] && break
            [ "$waited" -ge 1200 ] && fail "a wave did not end within 120s"
            sleep 0.1
            waited=$((waited + 1))
        done
        sleep 1
    done
    if [ "$(count "$(panel_open MessageBox2)")" -gt 0 ] && [ "$(count "$(panel_open Win)")" -eq 0 ]; then
        sleep 1  # the question's opening animation
        click "$box_cancel"
    fi
fi
wait_more "$(panel_open Win)" 0 20 "the result panel"
sleep 1.5  # its opening animation
shoot result

# ---- 5. close the window --------------------------------------------------------------------------------------------
# SDL turns SIGTERM into a quit request: the game must shut down cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after the quit request"

# ---- 6. the pictures ------------------------------------------------------------------------------------------------
# A blank 540x960 frame compresses to a few kilobytes; boards, cards and text make it far larger.
for name in shop battle pause result; do
    size=$(stat -c %s "$out/$name.png")
    echo "$name.png: $size bytes"
    [ "$size" -gt 20000 ] || fail "$name.png looks blank ($size bytes)"
done
for pair in "shop battle" "battle pause" "pause result"; do
    set -- $pair
    if cmp -s "$out/$1.png" "$out/$2.png"; then fail "$1.png and $2.png are the same picture"; fi
done
echo "window session passed"
