#!/usr/bin/env bash
# Pictures of the game's screens at the phone shapes it is laid out for, for looking at by eye:
# each scene alone (--scene, saved once its curtain has lifted) and the scripted window session (every screen of
# a played battle and the menu) at 540x960, 720x1280, 540x1170 and 720x1080.
# Usage: tools/screens.sh WALLKEEPER [OUTDIR]   (default OUTDIR: build/screens)
set -euo pipefail
binary="$(realpath "$1")"
out="${2:-build/screens}"
here="$(cd "$(dirname "$0")/.." && pwd)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for size in 540x960 720x1280 540x1170 720x1080; do
    dir="$out/$size"
    mkdir -p "$dir"
    for scene in Main Fight Deck Mall BoardTest; do
        wait_for="$scene"
        case "$scene" in Deck | Mall) wait_for=Main ;; esac
        xvfb-run -a -s "-screen 0 1280x1280x24" "$binary" --window "$size" --scene "$scene" --seed 5 \
            --until-scene "$wait_for" --frames 3000 --data-dir "$dir/data-$scene" --screenshot "$dir/$scene.png" \
            >"$dir/$scene.log" 2>&1 || echo "$size $scene: exit $?"
    done
    WK_SESSION_SIZE="$size" bash "$here/tests/app/window_session.sh" "$binary" "$dir" >"$dir/session.log" 2>&1 ||
        echo "$size session: failed (see $dir/session.log)"
done
echo "screens in $out"
