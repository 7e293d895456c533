#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays it in a window.
# The progress is kept in $VELMORA_DATA_DIR (default ~/.local/share/velmora).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup-debian.sh

build=${VELMORA_PLAY_BUILD_DIR:-$root/build/play}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmora art_assets sounds text_assets
export VELMORA_ASSETS=${VELMORA_ASSETS:-$build/assets}
exec "$build/app/velmora" "$@"
