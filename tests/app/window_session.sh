#!/usr/bin/env bash
# A scripted session in the real window, under a virtual X server, driven by real X input from outside the game.
# The profile has won the second stage ("构筑防线", played headless by the bot first), so the arena is open, that
# stage's clearance chest waits and the bot's cards include one that can reach level 2 (德鲁伊 of 森林 when it can;
# pick_level_card.py picks it from the saved profile). The
# game runs on a copy of the shipped content with a ninth card group, "援军", made of cards every new profile
# owns: with the shipped eight every group is in the deck and none could be swapped in.
# In the window: the main menu's adventure tab walks back to the first stage and starts it, buys a card in the
# shop, starts the wave, waits for the next pause between waves, ends the battle and reaches the result panel;
# back on the menu the gold shown has grown; the adventure walks on to the second stage and its chest is claimed
# (the gold grows again); the deck tab swaps "援军" into the deck's last slot and levels that card up (both read back
# from the saved profile); the mall sells its daily chest for 300 gold (the chest panel deals its cards, the
# gold shown falls by the price); the arena tab starts an arena battle, one wave is played, the battle is ended
# and the menu comes back on the arena tab. Pictures of every screen are taken when this script asks for them
# (SIGUSR1) and must be more than a blank screen.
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
deck_tab='"name":"DeckTab"'     # main menu
mall_tab='"name":"MallTab"'     # main menu
swap_in='"name":"Item","text":"援军"'         # deck: the group outside the deck
swap_out='"name":"Item","text":"荒野"'        # deck: the group in the deck's last slot
swap_button='"text":"替换"'                   # deck: a selected outside group's swap button
detail_upgrade='"name":"Upgrade"'            # the card's detail panel: to its level-up
level_up='"text":"升级"'                      # the level-up panel
mall_chest='"name":"Buy","text":"金币 300"'   # mall: the daily chest's price

size="${WK_SESSION_SIZE:-540x960}"
win_w="${size%x*}"
win_h="${size#*x}"
seed="${WK_SESSION_SEED:-5}"

rm -rf "$out"
mkdir -p "$out/shots"
events="$out/events.jsonl"
log="$out/game.log"
: >"$events"

source "$(dirname "$0")/session_lib.sh"


# ---- the content -------------------------------------------------------------------------------------------------
# The shipped tables with a ninth card group after the eighth (the table's last lines close the eighth row,
# the list and the object).
assets="$out/assets"
cp -r "$(cd "$(dirname "$0")/../.." && pwd)/assets" "$assets"
groups="$assets/Json/ListData.json"
[ "$(tail -n 3 "$groups" | tr -d ' \n')" = "}]}" ] || fail "ListData.json does not end as this script expects"
{
    head -n -3 "$groups"
    cat <<'GROUP'
    },
    {
      "id": "list_99",
      "string_name": "援军",
      "string_des": "开局即有的卡牌组成的援军。",
      "path_image": "弓手",
      "help_num1": 14,
      "map_role": {"1": "r_1_1_1", "2": "r_2_1_1", "3": "r_1_2_1", "4": "r_2_2_1", "5": "r_1_3_1"}
    }
  ]
}
GROUP
} >"$groups.new"
mv "$groups.new" "$groups"
"$binary" --assets "$assets" --check-content >"$out/content.log" 2>&1 ||
    fail "the session's content does not load (see $out/content.log)"

# ---- the profile -------------------------------------------------------------------------------------------------
# The bot wins the second stage headless (seed 394 wins it with today's rolls): the arena opens, the stage's
# chests are earned and the stage's reward leaves a card that can level up.
"$binary" --assets "$assets" play --stage sl_2 --seed 394 --bot greedy --headless --data-dir "$out/data" \
    >"$out/prepare.log" 2>&1 || fail "the bot did not win the stage that opens the arena (see $out/prepare.log)"

# The saved profile as JSON (the game saves whenever a screen changes it).
profile() { "$binary" --assets "$assets" profile show --data-dir "$out/data"; }
# The level of the player's card of a role.
card_level() { profile | grep -A 2 "\"$1\": {" | sed -n 's/.*"level": \(-\?[0-9]*\).*/\1/p' | head -n 1; }
# How many decks hold a card group.
decks_with() { profile | grep -c "^ *\"$1\",\?$" || true; }
# Waits until a saved value (printed by the command after the first three arguments) is the one expected.
wait_saved() {
    local what="$1" expected="$2" limit="$3" waited=0
    shift 3
    while [ "$("$@")" != "$expected" ]; do
        alive
        [ "$waited" -ge $((limit * 10)) ] && fail "the saved profile did not show $what ($("$@") instead of $expected)"
        sleep 0.1
        waited=$((waited + 1))
    done
}
# The card the deck tab levels up: one at level 1 with the copies level 2 needs, outside the two groups swapped.
profile >"$out/profile.json"
picked="$(python3 "$(dirname "$0")/pick_level_card.py" "$out/profile.json" "$assets" list_99 list_8)" ||
    fail "the bot's profile has no card with the copies for its level 2"
IFS=$'\t' read -r level_role level_name level_group_name <<<"$picked"
level_group="\"name\":\"Item\",\"text\":\"$level_group_name\""  # deck: the group of the card levelled up
level_card="\"text\":\"$level_name\""                         # deck: the card levelled up
echo "the deck tab levels up $level_name ($level_role, $level_group_name)"

# ---- the virtual screen -------------------------------------------------------------------------------------------
start_xvfb

# ---- the game -----------------------------------------------------------------------------------------------------
# --frames bounds the run should this script be killed before it can close the game.
start_game --assets "$assets" --seed "$seed" --data-dir "$out/data" --advert fail --frames 40000

# Starts the wave (the bottom bar's "开始"), waits for its attacks and a hit, keeps the picture SHOT and waits
# until the pause after it has settled; WHAT names the wave in failures.
play_wave() {
    local what="$1" shot="$2" pauses attacks hits
    pauses=$(count "$pause_state")
    attacks=$(count '"machine":"Game","state":"CommonAtt"')
    click "$next_wave"
    wait_more '"machine":"Game","state":"CommonAtt"' "$attacks" 60 "the $what's attacks"
    hits=$(count '"k":"hit"')
    for _ in $(seq 1 30); do [ "$(count '"k":"hit"')" -gt "$hits" ] && break; sleep 0.1; done
    shoot "$shot"
    wait_more "$pause_state" "$pauses" 120 "the pause after the $what"
    wait_settled "$next_wave" 10
}

# ---- 1. main menu -> the first stage ------------------------------------------------------------------------------
# The menu opens behind the loading curtain on the adventure tab, at the stage after the one won: walk back.
wait_more "$(scene_shown Main)" 0 60 "the main menu"
wait_button "$start_stage" 30
shoot menu
gold_before=$(gold_shown)
echo "gold shown: $gold_before"
# (A list taken before a click is seen may still name the arrow: a click where it was does nothing.)
for _ in 1 2 3 4 5; do
    at=$(find_button "$stage_pre" || true)
    [ -n "$at" ] || break
    click_at "$at"
done
wait_gone "$stage_pre" 10
shoot adventure
click "$start_stage"
wait_more "$(scene_shown Fight)" 0 60 "the battle"
wait_more "$pause_state" 0 30 "the battle's first pause"
wait_settled "$next_wave" 10

# The first stage's opening dialogue: tap through it (the tutorial pages were seen when the profile was made).
tap_away Guide
for page in 1 2 3 4 5 6; do tap_away "Guide$page"; done
[ -n "$(find_button "$buy_offer")" ] || click "$shop_button"
wait_settled "$buy_offer" 10
shoot shop

# ---- 2. buy a card ------------------------------------------------------------------------------------------------
cards=$(count '"k":"card"')
click "$buy_offer"
wait_more '"k":"card"' "$cards" 15 "the bought card"
bought=$(grep '"k":"card"' "$events" | tail -n 1)
echo "bought: $bought"
case "$bought" in *'"coin":10}'*) fail "the card came for free: $bought" ;; esac

# ---- 3. the wave ----------------------------------------------------------------------------------------------------
play_wave wave battle
echo "reached the pause after the wave"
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
wait_settled "$clear_chest" 5
shoot chest_waiting
open_panel Reward "$clear_chest" "$reward_ok"
shoot chest_reward
close_panel Reward "$reward_ok"
gold_chest=$(gold_shown)
echo "gold shown after the chest: $gold_chest"
[ "$gold_chest" -gt "$gold_after" ] || fail "the chest's gold is not shown ($gold_after -> $gold_chest)"
shoot chest_claimed

# ---- 6. the deck: swap a group in, level a card up ------------------------------------------------------------------
click "$deck_tab"
wait_button "$swap_in" 10
shoot deck
# The group outside the deck, selected, offers its swap; the swap panel shows the deck's slots once more.
click "$swap_in"
wait_settled "$swap_button" 10
open_panel DeckChange "$swap_button" "$swap_out"
shoot deck_swap
close_panel DeckChange "$swap_out"
wait_saved "援军 in the current deck" 1 10 decks_with list_99
echo "援军 took the place of 荒野 in the deck"
wait_button "$swap_out" 10  # 荒野 is now the group outside the deck
shoot deck_swapped

# The picked card: its group's tile shows the cards, the card its detail, the detail its level-up.
click "$level_group"
wait_button "$level_card" 10
click "$level_card"
wait_settled "$detail_upgrade" 10
shoot card_detail
click "$detail_upgrade"
wait_settled "$level_up" 10
shoot level_up
click "$level_up"
wait_saved "$level_name at level 2" 2 10 card_level "$level_role"
echo "$level_name reached level 2"
shoot level_up_done

# ---- 7. the mall: the daily chest for 300 gold -----------------------------------------------------------------------
click "$mall_tab"
wait_button "$mall_chest" 10
shoot mall
gold_mall=$(gold_shown)
open_panel "Reward 1" "$mall_chest" "$reward_ok"  # its button shows once the chest has dealt its cards
shoot mall_chest
close_panel "Reward 1" "$reward_ok"
gold_bought=$(gold_shown)
echo "gold shown after the purchase: $gold_bought"
[ "$gold_bought" -eq $((gold_mall - 300)) ] || fail "the chest's price is not shown ($gold_mall -> $gold_bought)"
shoot mall_after

# ---- 8. an arena battle -------------------------------------------------------------------------------------------
click "$arena_tab"
wait_settled "$start_arena" 10
shoot arena
pauses=$(count "$pause_state")
fights=$(count "$(scene_shown Fight)")
click "$start_arena"
wait_more "$(scene_shown Fight)" "$fights" 60 "the arena battle"
wait_more "$pause_state" "$pauses" 30 "the arena battle's first pause"
wait_settled "$next_wave" 10
play_wave "arena wave" arena_battle
end_battle
shoot arena_result
back_to_menu "$start_arena"
shoot arena_after

# ---- 9. close the window --------------------------------------------------------------------------------------------
# SDL turns SIGTERM into a quit request: the game must shut down cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after the quit request"

# ---- 10. the pictures ------------------------------------------------------------------------------------------------
# A blank frame compresses to a few kilobytes; boards, cards, panels and text make it far larger.
shots="menu adventure shop battle pause result menu_after_battle chest_waiting chest_reward chest_claimed deck
       deck_swap deck_swapped card_detail level_up level_up_done mall mall_chest mall_after arena arena_battle
       arena_result arena_after"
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
