#!/usr/bin/env bash
# Installs what is missing, builds Wallkeeper in Release and starts the game.
# Any arguments are passed to the game (for example: ./run.sh --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-deps.sh run
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWK_TESTS=OFF -DWK_BENCH=OFF >/dev/null
cmake --build build --target wallkeeper -j "$jobs"
exec ./build/wallkeeper "$@"
