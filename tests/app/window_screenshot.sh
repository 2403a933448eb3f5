#!/usr/bin/env bash
# Opens the game in a real window under a virtual X server, lets it run a few
# frames and saves a screenshot; passes when the picture was written and holds
# more than a blank screen. Skips (exit 77) when Xvfb is not installed.
set -euo pipefail
binary="$1"
out="${2:-$(mktemp -d)}"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed: skipped"; exit 77; }
shot="$out/window.png"
rm -f "$shot"
# Sound and display libraries keep a few allocations for the process's lifetime.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
xvfb-run -a -s "-screen 0 720x1280x24" "$binary" --frames 420 --seed 5 --data-dir "$out/data" --screenshot "$shot"
test -s "$shot"
size=$(stat -c %s "$shot")
echo "screenshot $shot: $size bytes"
# A blank 540x960 frame compresses to a few kilobytes; sprites and text make it far larger.
[ "$size" -gt 20000 ]
