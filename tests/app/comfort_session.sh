#!/usr/bin/env bash
# A scripted session in the real window (under a virtual X server, real X input) through the comforts of a
# battle, on a fresh profile: the main screen's back key asks before quitting; the first battle's dialogue, then
# the tutorial (pointing at what it talks about) skipped at its first page; the coin and card counters open
# their descriptions; a paid removal and giving up are asked first (both answered "取消"); the back key closes
# the top panel and opens the pause menu; the speed buttons (x4) and the auto mode, which plays two waves by
# itself; the report after a wave (both tabs); giving up for real, the whole battle's report over the result
# panel; back on the main screen. The settings then hold the speed, and the profile the tutorial as offered.
# Pictures of every step are kept.
#
# Usage: comfort_session.sh WALLKEEPER [OUTDIR]     (pictures and logs go to OUTDIR/comfort-session)
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

binary="$1"
out="${2:-$(mktemp -d)}/comfort-session"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool not installed: skipped"; exit 77; }

# ---- where the buttons are (the game lists them on SIGUSR2) -------------------------------------------------------
start_stage='"text":"开始战斗"'  # main menu, adventure tab
skip_tutorial='"name":"Skip"'   # a tutorial page
coins_counter='"name":"Gold"'   # bottom bar: the coins
cards_counter='"name":"Count"'  # bottom bar: cards against places
card_list='"name":"Cards"'      # bottom bar: "卡牌"
remove_card='"name":"Remove"'   # card list: a card's removal price
pause_button='"name":"Pause"'   # bottom bar: "暂停"
give_up='"text":"放弃"'         # pause menu
no='"name":"Cancel"'            # a question box: "取消"
speed4='"name":"Speed4"'        # speed bar: "×4"
auto_button='"name":"Auto"'     # speed bar: "自动"
battle_tab='"name":"BattleTab"' # report: the whole battle
report_box='"name":"ReportBox"' # report: a tap closes it
result_go_on='"text":"继续"'    # result panel

win_w=540
win_h=960
rm -rf "$out"
mkdir -p "$out/shots"
events="$out/events.jsonl"
log="$out/game.log"
: >"$events"

source "$(dirname "$0")/session_lib.sh"

# The back key, as the window gets it (the pointer rests over the window, which has the focus).
back_key() {
    alive
    xdotool mousemove --window "$wid" $((win_w / 2)) $((win_h / 3))
    xdotool key Escape
    sleep 0.3
}
report_open='"k":"report","open":true'
report_closed='"k":"report","open":false'

start_xvfb
start_game --seed 3 --data-dir "$out/data" --advert fail --frames 80000

# ---- 1. the main screen: the back key asks before quitting --------------------------------------------------------
wait_more "$(scene_shown Main)" 0 60 "the main menu"
wait_button "$start_stage" 30
asked=$(count "$(panel_open MessageBox)")
back_key
wait_more "$(panel_open MessageBox)" "$asked" 10 "the question before quitting"
sleep 0.5
shoot quit_question
answer_box "$no"

# ---- 2. the first battle: its dialogue, then the tutorial, skipped ------------------------------------------------
click "$start_stage"
wait_more "$(scene_shown Fight)" 0 60 "the battle"
wait_more "$(panel_open Guide)" 0 30 "the stage's dialogue"
tap_away Guide
wait_more "$(panel_open Guide1)" 0 15 "the tutorial's first page"
sleep 0.5
shoot tutorial
click "$skip_tutorial"
sleep 1
for page in 1 2 3 4 5 6; do ! is_open "Guide$page" || fail "tutorial page $page is still open after the skip"; done

# ---- 3. the counters open their descriptions; the back key closes them --------------------------------------------
for counter in "$coins_counter" "$cards_counter"; do
    opened=$(count "$(panel_open TagDes)")
    closed=$(count "$(panel_closed TagDes)")
    click "$counter"
    wait_more "$(panel_open TagDes)" "$opened" 10 "the description of $counter"
    sleep 0.4
    [ "$counter" = "$coins_counter" ] && shoot coins_described
    back_key
    wait_more "$(panel_closed TagDes)" "$closed" 10 "the back key to close the description"
done

# ---- 4. the questions: a paid removal and giving up, both taken back -----------------------------------------------
click "$card_list"
sleep 0.6
asked=$(count "$(panel_open MessageBox)")
click "$remove_card"
wait_more "$(panel_open MessageBox)" "$asked" 10 "the question before a paid removal"
sleep 0.5
shoot confirm_removal
cards_before=$(count '"k":"card"')
answer_box "$no"
back_key  # closes the card list
menus=$(count "$(panel_open Continue)")
back_key  # nothing open: the pause menu
wait_more "$(panel_open Continue)" "$menus" 10 "the back key to open the pause menu"
sleep 0.8
shoot pause_by_back_key
asked=$(count "$(panel_open MessageBox)")
click "$give_up"
wait_more "$(panel_open MessageBox)" "$asked" 10 "the question before giving up"
sleep 0.5
shoot confirm_give_up
answer_box "$no"
is_open Continue || fail "taking back the give-up closed the pause menu"
closed=$(count "$(panel_closed Continue)")
back_key
wait_more "$(panel_closed Continue)" "$closed" 10 "the back key to close the pause menu"
[ "$(count '"k":"panel","name":"Win","open":true')" -eq 0 ] || fail "a question answered no ended the battle"

# ---- 5. x4 and the auto mode: two waves play themselves ------------------------------------------------------------
sleep 0.5
shoot speed_bar
click "$speed4"
sleep 0.3
nexts=$(count '"k":"action","do":"next"')
reports=$(count "$report_open")
click "$auto_button"
wait_more '"k":"action","do":"' "$(count '"k":"action","do":"')" 20 "the auto mode's first choice"
shoot auto_mode
wait_more '"k":"action","do":"next"' "$nexts" 30 "the auto mode to start a wave"
wait_more '"machine":"Game","state":"CommonAtt"' 0 60 "the wave's attacks"
shoot battle_x4
wait_more "$report_open" "$reports" 120 "the report after the first wave"
wait_more '"k":"action","do":"next"' $((nexts + 1)) 60 "the auto mode to start the second wave"
click "$auto_button"  # off during the second wave: the next pause is the player's again
wait_more "$report_open" $((reports + 1)) 120 "the report after the second wave"
sleep 1.5
[ "$(count '"k":"action","do":"next"')" -eq $((nexts + 2)) ] || fail "the auto mode did not play exactly two waves"
is_report_open() { case "$(grep -F -- '"k":"report"' "$events" | tail -n 1)" in *'"open":true'*) return 0 ;; esac; return 1; }
is_report_open || fail "the report after the wave did not stay open"

# ---- 6. the report ------------------------------------------------------------------------------------------------
shoot report_wave
click "$battle_tab"
sleep 0.4
shoot report_battle
closed=$(count "$report_closed")
click "$report_box"
wait_more "$report_closed" "$closed" 10 "the report to close"

# ---- 7. giving up for real: the result panel with the whole battle's report ----------------------------------------
reports=$(count '"k":"report","open":true,"whole":true')
end_battle
wait_more '"k":"report","open":true,"whole":true' "$reports" 10 "the battle's report at its end"
shoot result_report
menus=$(count "$(scene_shown Main)")
click "$result_go_on"
wait_more "$(scene_shown Main)" "$menus" 60 "the main menu"
wait_button "$start_stage" 30
shoot menu_after

# ---- 8. quit through the back key's question, then look at what was kept -------------------------------------------
asked=$(count "$(panel_open MessageBox)")
back_key
wait_more "$(panel_open MessageBox)" "$asked" 10 "the question before quitting"
answer_box_quit() {
    sleep 0.5
    click '"name":"Enter"'
}
answer_box_quit
status=0
for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after the quit question"
"$binary" profile show --data-dir "$out/data" >"$out/profile.json"
grep -q '"battleSpeed": *4' "$out/profile.json" || fail "the settings did not keep the battle's speed"
grep -q '"isGuide": *true' "$out/profile.json" || fail "the profile does not hold the tutorial as offered"
grep -q '"idleMode": *false' "$out/profile.json" || fail "the auto mode switched off was not kept"

# ---- 9. the pictures ------------------------------------------------------------------------------------------------
shots="quit_question tutorial coins_described confirm_removal pause_by_back_key confirm_give_up speed_bar auto_mode
       battle_x4 report_wave report_battle result_report menu_after"
for name in $shots; do
    size=$(stat -c %s "$out/$name.png")
    echo "$name.png: $size bytes"
    [ "$size" -gt 20000 ] || fail "$name.png looks blank ($size bytes)"
done
echo "comfort session passed"
