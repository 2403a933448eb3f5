#!/usr/bin/env bash
# The long robustness run, outside ./test.sh: bots in the sanitizer build, the fuzz targets, and kills
# during saves. Each part prints one summary line with its figures; the exit code is 1 when any part
# found a crash, a hang, a finding or a lost save.
#
#   tools/soak.sh [--seeds N] [--fuzz-minutes M] [--kills K] [--jobs J] [--only bots|fuzz|kills]
#
#   bots   the random bot over every stage for seeds 1..N (default 50), in the sanitizer build
#          (build-san/), each run in its own process under a watchdog of --wave-limit simulated seconds a
#          wave and an outer time limit for the whole part;
#   fuzz   every fuzz target (build-fuzz/, clang) for M minutes each (default 30), from a corpus seeded
#          with the shipped tables and boards and a real save; libFuzzer's -timeout catches hangs;
#   kills  K times (default 1000): a profile save started and killed with SIGKILL at a random moment,
#          then the profile read back; a save that no longer loads is lost or damaged.
# Build folders are made when missing (at most J build jobs, default 4).
set -uo pipefail

seeds=50 minutes=30 kills=1000 jobs=4 only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --fuzz-minutes) minutes="$2"; shift 2 ;;
    --kills) kills="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: $0 [--seeds N] [--fuzz-minutes M] [--kills K] [--jobs J] [--only bots|fuzz|kills]" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d /tmp/wk-soak.XXXXXX)"
status=0
wants() { [ -z "$only" ] || [ "$only" = "$1" ]; }

build() {  # build DIR TARGET... : configures DIR when missing (CMAKE args in $config) and builds the targets
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja $config > "$work/$(basename "$dir")-config.log" 2>&1 || return 1
  fi
  cmake --build "$dir" -j "$jobs" --target "$@" > "$work/$(basename "$dir")-build.log" 2>&1
}

# --- bots -------------------------------------------------------------------------------------------
if wants bots; then
  config="-DCMAKE_BUILD_TYPE=Debug -DWK_SANITIZE=ON -DWK_TESTS=OFF -DWK_BENCH=OFF"
  if ! build "$root/build-san" wallkeeper; then
    echo "soak bots: the sanitizer build failed (see $work)"; status=1
  else
    start=$SECONDS
    # A stuck run is stopped by the per-wave watchdog; the outer limit stops a stuck process as well.
    limit=$(( 600 + seeds * 120 ))
    timeout --kill-after=30 "$limit" "$root/build-san/wallkeeper" --assets "$root/assets" balance --stages all \
      --seeds "1..$seeds" --bot random --jobs "$jobs" --wave-limit 600 --json > "$work/bots.out" 2> "$work/bots.err"
    code=$?
    python3 - "$work/bots.out" "$code" "$(( SECONDS - start ))" "$work" <<'EOF' || status=1
import json, re, sys
out, code, seconds, work = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
lines = open(out, encoding="utf-8", errors="replace").read().splitlines()
table = json.loads(lines[-1]) if lines and lines[-1].startswith("{") else None
# The runs' own lines (and whatever a sanitizer printed) are on the error stream.
report = lines + open(out[:-4] + ".err", encoding="utf-8", errors="replace").read().splitlines()
crashes = sum(1 for l in report if re.search(r"crash|signal|AddressSanitizer|runtime error", l, re.I))
hangs = sum(1 for l in report if re.search(r"\bwatchdog\b|timed out|\bhangs?\b", l, re.I)) + (1 if code == 124 else 0)
if table is None:
    print(f"soak bots: no result (exit {code}) in {seconds} s; see {work}/bots.out and bots.err")
    sys.exit(1)
runs = sum(s["runs"] for s in table["stages"])
errors = sum(s["errors"] for s in table["stages"])
wins = sum(s["wins"] for s in table["stages"])
seeds = table["seeds"][-1] - table["seeds"][0] + 1
print(f"soak bots: {len(table['stages'])} stages x {seeds} seeds = {runs} runs, {wins} wins, "
      f"{errors} errors, {crashes} crashes, {hangs} hangs, in {seconds} s (sanitizer build)")
sys.exit(0 if errors == 0 and crashes == 0 and hangs == 0 and code == 0 else 1)
EOF
  fi
fi

# --- fuzz -------------------------------------------------------------------------------------------
if wants fuzz; then
  config="-DCMAKE_BUILD_TYPE=Release -DWK_FUZZ=ON -DWK_TESTS=OFF -DWK_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++"
  targets=()
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
  if ! build "$root/build-fuzz" "${targets[@]}"; then
    echo "soak fuzz: the fuzz build failed (see $work)"; status=1
  else
    # Seeds: the shipped tables and boards, and a real profile and board written by the game.
    seeddir="$work/seeds"; mkdir -p "$seeddir/fuzz_nrbf" "$seeddir/fuzz_tables" "$seeddir/fuzz_boards"
    cp "$root"/assets/Json/*.json "$seeddir/fuzz_tables/" 2>/dev/null
    cp "$root"/tests/data/fixtures/nrbf_peer/* "$seeddir/fuzz_nrbf/" 2>/dev/null
    find "$root/assets/pvp_data" -type f -exec cp {} "$seeddir/fuzz_boards/" \; 2>/dev/null
    if [ -x "$root/build/wallkeeper" ]; then
      "$root/build/wallkeeper" --assets "$root/assets" profile new --data-dir "$work/seed-data" > /dev/null 2>&1
      cp "$work/seed-data/Save.save" "$seeddir/fuzz_nrbf/" 2>/dev/null
    fi
    for target in "${targets[@]}"; do
      corpus="$root/build-fuzz/corpus/$target"; mkdir -p "$corpus" "$work/artifacts/$target"
      cp -n "$seeddir/$target"/* "$corpus/" 2>/dev/null
      start=$SECONDS
      "$root/build-fuzz/$target" -max_total_time=$(( minutes * 60 )) -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/artifacts/$target/" -print_final_stats=1 "$corpus" > "$work/$target.log" 2>&1
      code=$?
      runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' | tail -1)
      cov=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1 | grep -o '[0-9]*')
      findings=$(ls "$work/artifacts/$target" | wc -l)
      hangs=$(ls "$work/artifacts/$target" | grep -c '^timeout-')
      echo "soak fuzz $target: ${runs:-0} inputs in $(( SECONDS - start )) s, coverage ${cov:-0}," \
           "$(( findings - hangs )) crashes, $hangs hangs (exit $code; corpus $(ls "$corpus" | wc -l) files)"
      [ "$code" -eq 0 ] && [ "$findings" -eq 0 ] || status=1
    done
  fi
fi

# --- kills ------------------------------------------------------------------------------------------
if wants kills; then
  config="-DCMAKE_BUILD_TYPE=Release -DWK_TESTS=OFF -DWK_BENCH=OFF"
  bin="$root/build/wallkeeper"
  if [ ! -x "$bin" ] && ! build "$root/build" wallkeeper; then
    echo "soak kills: the build failed (see $work)"; status=1
  else
    data="$work/kill-data"
    run_new() { "$bin" --assets "$root/assets" profile new --data-dir "$data" > /dev/null 2>&1; }
    run_new || { echo "soak kills: the first profile could not be written"; status=1; }
    # How long one save takes, so the kills land all over it.
    t0=$(date +%s%N); run_new; t1=$(date +%s%N)
    span_us=$(( (t1 - t0) / 1000 ))
    lost=0 during=0 after=0 inside=0
    for i in $(seq 1 "$kills"); do
      rm -f "$data/Save.part"  # what an earlier kill left; the start of the game would remove it
      run_new & pid=$!
      # The save comes last, after the tables are read: the kills aim at the last quarter of the run.
      sleep "$(awk -v s="$span_us" -v r="$RANDOM" 'BEGIN { printf "%.6f", (0.75 + 0.3 * r / 32767.0) * s / 1e6 }')"
      if kill -9 "$pid" 2> /dev/null; then during=$(( during + 1 )); else after=$(( after + 1 )); fi
      wait "$pid" 2> /dev/null
      [ -e "$data/Save.part" ] && inside=$(( inside + 1 ))  # killed while the new save was being written
      "$bin" --assets "$root/assets" profile show --data-dir "$data" > /dev/null 2>&1 || lost=$(( lost + 1 ))
    done
    parts=$(find "$data" -name '*.part' | wc -l)
    # The next start removes what the kills left.
    "$bin" --assets "$root/assets" play --headless --stop-after 0 --data-dir "$data" > /dev/null 2>&1
    left=$(find "$data" -name '*.part' | wc -l)
    echo "soak kills: $kills kills of a ${span_us} us run ($during while running, $inside of them inside the save," \
         "$after after it ended), $lost saves lost or damaged, $parts .part files left, $left after the next start"
    [ "$lost" -eq 0 ] && [ "$left" -eq 0 ] || status=1
  fi
fi

echo "soak: logs in $work"
exit "$status"
