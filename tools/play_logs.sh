#!/usr/bin/env bash
# Plays the greedy bot over a range of seeds on every adventure stage and writes one event log per run,
# so two builds can be compared run for run (`diff -r OLD NEW`).
#   tools/play_logs.sh BINARY OUT_DIR [FIRST LAST] [STAGES...]
set -euo pipefail
bin="$1"; out="$2"; first="${3:-1}"; last="${4:-20}"; shift $(( $# < 4 ? $# : 4 ))
stages=("$@"); [ ${#stages[@]} -gt 0 ] || stages=(sl_1 sl_2 sl_3)
mkdir -p "$out"
jobs="$(nproc 2>/dev/null || echo 2)"
for stage in "${stages[@]}"; do
  for seed in $(seq "$first" "$last"); do echo "$stage $seed"; done
done | xargs -P "$jobs" -n 2 sh -c '"$0" play --stage "$1" --seed "$2" --bot greedy --headless --wave-limit 150 \
    --log "'"$out"'/$1-$2.log" > "'"$out"'/$1-$2.out" 2>&1; echo "$1 $2 exit $?" >> "'"$out"'/exits.txt"' "$bin"
sort -o "$out/exits.txt" "$out/exits.txt"
echo "wrote $(ls "$out"/*.log | wc -l) logs to $out"
