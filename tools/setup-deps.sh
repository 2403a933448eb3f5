#!/usr/bin/env bash
# Installs the Debian packages Wallkeeper needs, only those that are missing.
# Usage: tools/setup-deps.sh [run|test]   (test adds the tools the test run uses)
set -euo pipefail

mode="${1:-run}"
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libcli11-dev
  fonts-wqy-microhei
  librsvg2-bin
)
# npm fetches the icon set; a machine with Node.js from elsewhere (whose own npm conflicts with Debian's
# package) keeps the npm it has.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi
if [ "$mode" = "test" ]; then
  packages+=(libsimdjson-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool python3)
else
  packages+=(libsimdjson-dev libgtest-dev libgmock-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The role pictures' icons: the Game Icons set (CC BY 3.0) from the npm registry, kept in .deps/ (not in
# the repository); the build makes the few icons the game uses from it (tools/make_icons.js).
fetch_icons() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/.deps/npm"
  if [ -f "$dir/node_modules/@iconify-json/game-icons/icons.json" ]; then
    echo "setup: the icon set is in $dir."
    return 0
  fi
  echo "setup: fetching the icon set @iconify-json/game-icons into $dir"
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-save --no-audit --no-fund --loglevel=error @iconify-json/game-icons@1.2.4 ||
    echo "setup: the icon set could not be fetched; role cards are drawn without icons" >&2
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all needed Debian packages are installed."
  fetch_icons
  exit 0
fi

echo "setup: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "setup: not root and no sudo; please install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fetch_icons
echo "setup: done."
