#!/usr/bin/env bash
# Opens the game in a real window under a virtual X server, waits until the main screen is on it (the game's
# event log names each scene once the loading curtain has lifted off it; --until-scene stops the game after that
# frame) and saves that frame; passes when the main screen came, the picture was written and it holds more than
# a blank screen. Skips (exit 77) when Xvfb is not installed.
set -euo pipefail
binary="$1"
out="${2:-$(mktemp -d)}"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed: skipped"; exit 77; }
shot="$out/window.png"
events="$out/window-events.jsonl"
mkdir -p "$out"
rm -f "$shot" "$events"
# Sound and display libraries keep a few allocations for the process's lifetime.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# --frames only bounds the run should the main screen never come (the test's timeout is the real limit).
xvfb-run -a -s "-screen 0 720x1280x24" "$binary" --until-scene Main --frames 1000000 --seed 5 \
    --data-dir "$out/data" --event-log "$events" --screenshot "$shot"
grep -q '"k":"scene","name":"Main"' "$events" || { echo "the main screen never came: $(tr '\n' ' ' <"$events")"; exit 1; }
test -s "$shot"
size=$(stat -c %s "$shot")
echo "screenshot $shot: $size bytes"
# A blank 540x960 frame compresses to a few kilobytes; sprites and text make it far larger.
[ "$size" -gt 20000 ]
