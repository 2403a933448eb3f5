#!/usr/bin/env bash
# The looks of every screen, at phone shapes and in both languages: a scripted session in the real window (under
# a virtual X server, real X input) visits the main menu's tabs and settings with the credits, the deck with a
# card group and a card's details, the mall, the arena, and a battle: the shop open, a role's detail panel opened
# ten times from a shop offer, a card bought, the pause menu, the wall fallen and its continue question, the
# defeat panel. At each screen it keeps a picture and the game's own layout of it (--dump-layout: texts with their
# pixel sizes, boxes and the frames they sit on, board cells, the battle's bars), and looks_check.py holds every
# layout to the rules a player would notice broken: no text smaller than a phone reads, no text running out of
# the picture it sits on or off the screen, every role card on the board named in a text a phone reads, the detail
# panel as big at its tenth opening as at its first, every board cell between the top strip and the open shop, no
# Chinese left on an English screen.
#
# The profile has won the second stage (played headless by the bot first), so the arena is open. The battle runs
# on a copy of the content whose first board level has a wall of 1 life: the first wave breaks it.
#
# Usage: looks_session.sh WALLKEEPER [OUTDIR] [RUNS]
#   pictures and layouts go to OUTDIR/looks-session/<size>-<language>/ (default OUTDIR: a temporary folder)
#   RUNS: "SIZE:LANGUAGE ..." (default: 540x960, 720x1280, 540x1170 and 1080x1920, each in zh-CN and en-US; about
#   a minute a run)
# Exits 77 (skipped) when Xvfb, xdotool or python3 is missing.
set -euo pipefail

game_binary="$(realpath "$1")"
binary="$game_binary"
top_out="${2:-$(mktemp -d)}/looks-session"
runs="${3:-}"
if [ -z "$runs" ]; then
    for size in 540x960 720x1280 540x1170 1080x1920; do runs="$runs $size:zh-CN $size:en-US"; done
fi
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool not installed: skipped"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "python3 not installed: skipped"; exit 77; }

# ---- where the buttons are (the game lists them on SIGUSR2; texts are the written Chinese in both languages) ----
start_stage='"name":"Start","text":"开始战斗"'  # main menu, adventure tab
settings_button='"name":"Settings"'             # main menu
credits_button='"name":"Credits"'               # settings panel
close_settings='"name":"Close"'                 # settings panel
deck_tab='"name":"DeckTab"'
mall_tab='"name":"MallTab"'
arena_tab='"name":"ArenaTab"'
adventure_tab='"name":"AdventureTab"'
start_arena='"text":"开始对战"'                  # arena tab
deck_group='"name":"Item","text":"森林"'         # deck: a group in the deck
deck_card='"text":"德鲁伊"'                     # the group's panel: a card
detail_upgrade='"name":"Upgrade"'               # a card's detail panel
shop_button='"name":"Shop"'                     # bottom bar
buy_offer='"name":"Buy"'                        # shop: an offer's price
next_wave='"name":"Next"'                       # bottom bar: "开始"
pause_button='"name":"Pause"'                   # bottom bar
back_to_battle='"text":"继续战斗"'               # pause menu
pause_state='"machine":"Game","state":"None"'

rm -rf "$top_out"
mkdir -p "$top_out"

# ---- the content and the profile, shared by every run --------------------------------------------------------------
assets="$top_out/assets"
cp -r "$here/../../assets" "$assets"
prepared="$top_out/prepared"
"$binary" --assets "$assets" play --stage sl_2 --seed 18 --bot greedy --headless --data-dir "$prepared" \
    >"$top_out/prepare.log" 2>&1 || { echo "FAIL: the bot did not win the second stage (see $top_out/prepare.log)"; exit 1; }
# The first board level's wall: 1 life, and enemies that strike 99: the first wave breaks the wall.
python3 - "$assets/Json" <<'WEAKEN'
import json, sys
folder = sys.argv[1]
maps = json.load(open(folder + "/MapData.json"))
maps["MapData"][0]["hp"] = 1
json.dump(maps, open(folder + "/MapData.json", "w"), ensure_ascii=False, indent=1)
roles = json.load(open(folder + "/RoleData.json"))
for role in roles["RoleData"]:
    if role["id"].startswith("e_"):
        role["int_att"] = 99
json.dump(roles, open(folder + "/RoleData.json", "w"), ensure_ascii=False, indent=1)
WEAKEN

# One run: the whole visit at one size in one language.
visit() {
    local size="$1" language="$2"
    out="$top_out/$size-$language"
    win_w="${size%x*}"
    win_h="${size#*x}"
    mkdir -p "$out/shots"
    events="$out/events.jsonl"
    log="$out/game.log"
    : >"$events"
    cp -r "$prepared" "$out/data"
    # A profile's language follows the system's until the settings say otherwise: the game starts through a
    # wrapper that names the system language (this shell keeps its own locale).
    local lang_env=en_US.UTF-8
    [ "$language" = zh-CN ] && lang_env=zh_CN.UTF-8
    binary="$out/wallkeeper-$language"
    printf '#!/bin/sh\nLC_ALL=%s LC_MESSAGES=%s LANG=%s exec "%s" "$@"\n' "$lang_env" "$lang_env" "$lang_env" \
        "$game_binary" >"$binary"
    chmod +x "$binary"
    source "$here/session_lib.sh"
    xvfb_screen="$((win_w > 720 ? win_w : 720))x$((win_h > 1280 ? win_h : 1280))x24"
    start_xvfb
    start_game --assets "$assets" --seed 5 --data-dir "$out/data" --advert fail --frames 60000 \
        --dump-layout "$out/layout.json"

    # A picture and the layout of the screen as it stands.
    look() {
        echo "$SECONDS s: $1"
        shoot "$1" >/dev/null
        buttons >/dev/null
        cp "$out/layout.json" "$out/$1.layout.json"
    }
    back_key() {
        alive
        xdotool mousemove --window "$wid" $((win_w / 2)) $((win_h / 3))
        xdotool key Escape
    }
    # Waits until the role detail panel is open and still (true) or closed (false), as the layout tells.
    detail_rect() { buttons >/dev/null; python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("detail", ""))' "$out/layout.json"; }
    wait_detail() {
        local want="$1" what="$2" now before="" waited=0
        while :; do
            now=$(detail_rect)
            if [ "$want" = true ]; then [ -n "$now" ] && [ "$now" = "$before" ] && break
            else [ -z "$now" ] && break; fi
            before="$now"
            [ "$waited" -ge 50 ] && fail "timed out waiting for $what"
            sleep 0.2
            waited=$((waited + 1))
        done
    }
    # Opens a panel with a click and waits until the button matching SETTLE in it stands still.
    press_and_settle() {
        click "$1"
        wait_settled "$2" 15
    }

    # ---- the main menu ----------------------------------------------------------------------------------------
    wait_more "$(scene_shown Main)" 0 60 "the main menu"
    wait_settled "$start_stage" 30
    look menu
    open_panel SettingsView "$settings_button" "$credits_button"
    look settings
    open_panel TagDes "$credits_button" "$close_settings"
    sleep 0.4  # its opening animation
    look credits
    local closed
    closed=$(count "$(panel_closed TagDes)")
    back_key
    wait_more "$(panel_closed TagDes)" "$closed" 10 "the credits to close"
    close_panel SettingsView "$close_settings"

    click "$deck_tab"
    wait_settled "$deck_group" 10
    look deck
    press_and_settle "$deck_group" "$deck_card"
    look deck_group
    press_and_settle "$deck_card" "$detail_upgrade"
    look card_detail
    back_key
    wait_gone "$detail_upgrade" 10
    click "$mall_tab"
    wait_settled '"name":"Buy"' 10
    look mall
    click "$arena_tab"
    wait_settled "$start_arena" 10
    look arena
    click "$adventure_tab"
    wait_settled "$start_stage" 10

    # ---- a battle -----------------------------------------------------------------------------------------------
    click "$start_stage"
    wait_more "$(scene_shown Fight)" 0 60 "the battle"
    wait_more "$pause_state" 0 30 "the battle's first pause"
    wait_settled "$next_wave" 10
    tap_away Guide
    [ -n "$(find_button "$buy_offer")" ] || click "$shop_button"
    wait_settled "$buy_offer" 10
    look shop
    # An offer's picture, above its price, opens the role's details: ten times, closed by the back key.
    local at x y scale_x100
    at=$(find_button "$buy_offer")
    x="${at% *}"
    y="${at#* }"
    scale_x100=$((win_w * 100 / 720))
    at="$x $((y - 96 * scale_x100 / 100))"
    for n in 1 2 3 4 5 6 7 8 9 10; do
        click_at "$at"
        wait_detail true "the detail panel's opening $n"
        [ "$n" = 1 ] && look detail_1
        [ "$n" = 10 ] && look detail_10
        back_key
        wait_detail false "the detail panel's closing $n"
    done
    local cards
    cards=$(count '"k":"card"')
    click "$buy_offer"
    wait_more '"k":"card"' "$cards" 15 "the bought card"
    click "$shop_button"
    wait_gone "$buy_offer" 10
    look board
    open_panel Continue "$pause_button" "$back_to_battle"
    look pause
    close_panel Continue "$back_to_battle"
    # The wall of 1 life falls in the first wave: the continue question, then (no advert) the defeat.
    local asked
    asked=$(count "$(panel_open MessageBox2)")
    click '"name":"Speed4"'
    click "$next_wave"
    wait_more "$(panel_open MessageBox2)" "$asked" 60 "the continue question"
    sleep 0.6
    look continue_question
    local wins
    wins=$(count "$(panel_open Win)")
    click '"name":"Cancel"'
    wait_more "$(panel_open Win)" "$wins" 30 "the defeat panel"
    wait_settled '"text":"继续"' 15
    look defeat

    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    echo "$size $language: $(ls "$out"/*.layout.json | wc -l) screens"
}

for run in $runs; do
    visit "${run%:*}" "${run#*:}"
done
python3 "$here/looks_check.py" "$top_out"
