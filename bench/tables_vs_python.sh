#!/usr/bin/env bash
# Loading every shipped table beside Python's json.load of the same files, in one run.
#   bench/tables_vs_python.sh [BUILD_DIR] [REPETITIONS]
# Ours: BM_LoadResources (list the folder, read, parse, fill the catalog). Python's: open and json.load
# every file of assets/Json, timed the way Google Benchmark times (repeated runs of an adaptive number of
# iterations, the median of the runs reported).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
reps="${2:-10}"

ours_ms="$("$build/wk_bench" --benchmark_filter='^BM_LoadResources$' --benchmark_repetitions="$reps" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ { t = $4; u = $5; gsub(/"/, "", u); print (u == "ms" ? t : u == "us" ? t / 1000 : t / 1e6) }')"

python_ms="$(python3 - "$here/assets/Json" "$reps" <<'PY'
import json, os, statistics, sys, time
folder, reps = sys.argv[1], int(sys.argv[2])
files = sorted(os.path.join(d, f) for d, _, names in os.walk(folder) for f in names
               if f.endswith((".json", ".txt")))
def load_all():
    for path in files:
        with open(path, encoding="utf-8") as f:
            if os.fstat(f.fileno()).st_size:
                json.load(f)
def per_iteration(n):
    start = time.perf_counter()
    for _ in range(n):
        load_all()
    return (time.perf_counter() - start) / n
n = 1
while per_iteration(n) * n < 0.5:  # at least half a second a run, as the benchmark library does
    n *= 2
print(statistics.median(per_iteration(n) for _ in range(reps)) * 1000)
PY
)"

files="$(find "$here/assets/Json" -type f \( -name '*.json' -o -name '*.txt' \) | wc -l)"
awk -v o="$ours_ms" -v p="$python_ms" -v f="$files" -v r="$reps" 'BEGIN {
  printf "tables: %d files, median of %d runs\n", f, r
  printf "  load every table and fill the catalog (wk_bench): %8.3f ms\n", o
  printf "  python3 json.load of the same files:              %8.3f ms\n", p
  printf "  ours is %.1fx faster (goal: 5x)\n", p / o
}'
