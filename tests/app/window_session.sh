#!/usr/bin/env bash
# A scripted session in the real window, under a virtual X server, driven by real X input from outside the game.
# The profile has won the second stage ("构筑防线", played headless by the bot first), so the arena is open and
# that stage's clearance chest waits. In the window: the main menu's adventure tab walks back to the first
# stage and starts it, buys a card in the shop, starts the wave, waits for the next pause between waves, ends
# the battle and reaches the result panel; back on the menu the gold shown has grown; the adventure walks on
# to the second stage and its chest is claimed (the gold grows again); the arena tab starts an arena battle,
# one wave is played, the battle is ended and the menu comes back on the arena tab. Pictures of every screen
# are taken when this script asks for them (SIGUSR1) and must be more than a blank screen.
#
# The game tells the script where it is through its event log (--event-log): scenes on screen, state changes of the
# game machine ("None" is the pause between waves), cards added, panels opened and closed.
#
# Usage: window_session.sh WALLKEEPER [OUTDIR]     (pictures and logs go to OUTDIR/window-session)
# WK_SESSION_SIZE=WxH sets the window (default 540x960; the screen is 720x1280).
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

binary="$1"
out="${2:-$(mktemp -d)}/window-session"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool not installed: skipped"; exit 77; }

# ---- where the buttons are ----------------------------------------------------------------------------------------
# The game lists the buttons it shows on SIGUSR2 (name, label, window pixel); they are found by these patterns.
start_stage='"text":"开始战斗"'  # main menu, adventure tab
stage_pre='"name":"Pre"'        # adventure tab: the previous stage
stage_next='"name":"Next"'      # adventure tab: the next stage (also the bottom bar's "开始", never on screen together)
clear_chest='"name":"Chest1"'   # adventure tab: the clearance chest
arena_tab='"name":"ArenaTab"'   # main menu
start_arena='"text":"开始对战"'  # arena tab
gold_label='"name":"Gold"'      # main menu: the gold shown
reward_ok='"text":"确定"'       # reward panel
result_go_on='"text":"继续"'    # result panel
buy_offer='"name":"Buy"'        # shop: an offer's buy button (the leftmost is taken)
next_wave='"name":"Next"'       # bottom bar: "开始"
give_up='"text":"放弃"'         # pause menu
# The bottom bar's pause button: its menu gives up the battle.
pause_button='"name":"Pause"'
shop_button='"name":"Shop"'     # bottom bar: "商店" opens or closes the shop

size="${WK_SESSION_SIZE:-540x960}"
win_w="${size%x*}"
win_h="${size#*x}"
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

# ---- the profile -------------------------------------------------------------------------------------------------
# The bot wins the second stage headless (seed 1 wins it): the arena opens and the stage's chests are earned.
"$binary" play --stage sl_2 --seed 1 --bot greedy --headless --data-dir "$out/data" >"$out/prepare.log" 2>&1 ||
    fail "the bot did not win the stage that opens the arena (see $out/prepare.log)"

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

# Ends the battle from the pause menu (the bottom bar's pause button, then "放弃") and waits for the result panel.
end_battle() {
    local wins
    wins=$(count "$(panel_open Win)")
    local menus
    menus=$(count "$(panel_open Continue)")
    click "$pause_button"
    wait_more "$(panel_open Continue)" "$menus" 15 "the pause menu"
    sleep 1  # its opening animation
    click "$give_up"
    wait_more "$(panel_open Win)" "$wins" 20 "the result panel"
    sleep 1.5  # its opening animation
}

# From the result panel back to the main menu: its continue, then the curtain lifts.
back_to_menu() {
    local what="$1" menus
    menus=$(count "$(scene_shown Main)")
    click "$result_go_on"
    wait_more "$(scene_shown Main)" "$menus" 60 "the main menu"
    wait_button "$what" 30
}

# ---- 1. main menu -> the first stage ------------------------------------------------------------------------------
# The menu opens behind the loading curtain on the adventure tab, at the stage after the one won: walk back.
wait_more "$(scene_shown Main)" 0 60 "the main menu"
wait_button "$start_stage" 30
shoot menu
gold_before=$(gold_shown)
echo "gold shown: $gold_before"
for _ in 1 2; do
    click "$stage_pre"
    sleep 0.5
done
[ -z "$(find_button "$stage_pre")" ] || fail "the adventure did not reach its first stage"
shoot adventure
click "$start_stage"
wait_more "$(scene_shown Fight)" 0 60 "the battle"
wait_more "$pause_state" 0 30 "the battle's first pause"
sleep 1  # the stage's banner settles

# The first stage's opening dialogue: tap through it (the tutorial pages were seen when the profile was made).
tap_away Guide
for page in 1 2 3 4 5 6; do tap_away "Guide$page"; done
sleep 0.5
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

# ---- 4. the result panel and back to the menu -----------------------------------------------------------------------
end_battle
shoot result
back_to_menu "$start_stage"
shoot menu_after_battle
gold_after=$(gold_shown)
echo "gold shown after the battle: $gold_after"
[ "$gold_after" -gt "$gold_before" ] || fail "the gold shown did not grow after the battle ($gold_before -> $gold_after)"

# ---- 5. the clearance chest of the stage won ------------------------------------------------------------------------
click "$stage_next"
sleep 0.5
shoot chest_waiting
rewards=$(count "$(panel_open Reward)")
click "$clear_chest"
wait_more "$(panel_open Reward)" "$rewards" 15 "the reward panel"
sleep 1  # its opening animation
shoot chest_reward
closed=$(count "$(panel_closed Reward)")  # counted before the tap: the panel may close within the tap itself
click "$reward_ok"
wait_more "$(panel_closed Reward)" "$closed" 15 "the reward panel to close"
sleep 0.5
gold_chest=$(gold_shown)
echo "gold shown after the chest: $gold_chest"
[ "$gold_chest" -gt "$gold_after" ] || fail "the chest's gold is not shown ($gold_after -> $gold_chest)"
shoot chest_claimed

# ---- 6. an arena battle -------------------------------------------------------------------------------------------
click "$arena_tab"
wait_button "$start_arena" 10
sleep 0.5
shoot arena
pauses=$(count "$pause_state")
fights=$(count "$(scene_shown Fight)")
click "$start_arena"
wait_more "$(scene_shown Fight)" "$fights" 60 "the arena battle"
wait_more "$pause_state" "$pauses" 30 "the arena battle's first pause"
sleep 1
pauses=$(count "$pause_state")
attacks=$(count '"machine":"Game","state":"CommonAtt"')
click "$next_wave"
wait_more '"machine":"Game","state":"CommonAtt"' "$attacks" 60 "the arena wave's attacks"
sleep 0.5
shoot arena_battle
wait_more "$pause_state" "$pauses" 120 "the pause after the arena wave"
sleep 1
end_battle
shoot arena_result
back_to_menu "$start_arena"
shoot arena_after

# ---- 7. close the window --------------------------------------------------------------------------------------------
# SDL turns SIGTERM into a quit request: the game must shut down cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after the quit request"

# ---- 8. the pictures ------------------------------------------------------------------------------------------------
# A blank frame compresses to a few kilobytes; boards, cards, panels and text make it far larger.
shots="menu adventure shop battle pause result menu_after_battle chest_waiting chest_reward chest_claimed arena
       arena_battle arena_result arena_after"
for name in $shots; do
    size=$(stat -c %s "$out/$name.png")
    echo "$name.png: $size bytes"
    [ "$size" -gt 20000 ] || fail "$name.png looks blank ($size bytes)"
done
previous=""
for name in $shots; do
    if [ -n "$previous" ] && cmp -s "$out/$previous.png" "$out/$name.png"; then
        fail "$previous.png and $name.png are the same picture"
    fi
    previous="$name"
done
echo "window session passed"
