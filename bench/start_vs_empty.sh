#!/usr/bin/env bash
# Headless start to the first frame beside an empty program linked with the same libraries, in one
# run: the two are started in turn (so a busy moment hits both), and the medians and their ratio printed.
#   bench/start_vs_empty.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
rounds="${2:-40}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/wallkeeper" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1  # the profile exists from now on
python3 - "$build" "$rounds" "$data" <<'PY'
import os, statistics, subprocess, sys, time
build, rounds, data = sys.argv[1], int(sys.argv[2]), sys.argv[3]
game = [f"{build}/wallkeeper", "--headless", "--frames", "1", "--data-dir", data]
empty = [f"{build}/wk_empty_sdl"]
# Wall time, and the processor time the process used (user + system), which a busy machine disturbs less.
def once(cmd):
    start = time.perf_counter()
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{cmd[0]} failed")
    return (time.perf_counter() - start) * 1000, (usage.ru_utime + usage.ru_stime) * 1000
runs = {"game": [], "empty": []}
for _ in range(rounds):
    runs["game"].append(once(game))
    runs["empty"].append(once(empty))
print(f"start: median of {rounds} alternating runs (wall ms / processor ms)")
for label, key in (("wallkeeper --headless --frames 1", "game"), ("empty program, same libraries", "empty")):
    wall = statistics.median(w for w, _ in runs[key])
    cpu = statistics.median(c for _, c in runs[key])
    print(f"  {label:34s} {wall:7.2f} / {cpu:6.2f}")
for i, what in ((0, "wall"), (1, "processor")):
    ratio = statistics.median(g[i] / e[i] for g, e in zip(runs["game"], runs["empty"]))
    print(f"  {what} ratio, median of the per-round ratios: {ratio:.2f} (goal 1.2)")
PY
