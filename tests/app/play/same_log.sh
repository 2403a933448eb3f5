#!/usr/bin/env bash
# Two headless runs of the real binary with the same stage, seed and bot must write the same event log,
# byte for byte, and end the same way. Usage: same_log.sh WALLKEEPER WORKDIR STAGE SEED BOT [WAVES]
# (WAVES: stop after that many waves; 0 or absent plays to the result).
set -euo pipefail
bin="$1"; work="$2"; stage="$3"; seed="$4"; bot="$5"; waves="${6:-0}"
mkdir -p "$work"
base="$work/same-log-$stage-$seed-$bot"
rm -f "$base"-a.* "$base"-b.*
for run in a b; do
    set +e
    "$bin" play --stage "$stage" --seed "$seed" --bot "$bot" --headless --stop-after "$waves" \
        --log "$base-$run.jsonl" >"$base-$run.out" 2>&1
    echo $? >"$base-$run.code"
    set -e
done
code_a=$(cat "$base-a.code"); code_b=$(cat "$base-b.code")
if [[ "$code_a" != "$code_b" ]]; then echo "exit codes differ: $code_a and $code_b"; exit 1; fi
if [[ ! -s "$base-a.jsonl" ]]; then echo "no log written"; cat "$base-a.out"; exit 1; fi
if ! cmp "$base-a.jsonl" "$base-b.jsonl"; then echo "the logs differ"; exit 1; fi
# The summary line carries the real run time; every wave line must match.
if ! diff <(grep '^wave' "$base-a.out") <(grep '^wave' "$base-b.out"); then echo "the wave lines differ"; exit 1; fi
echo "same log: $(wc -l <"$base-a.jsonl") events, both runs exit $code_a"
