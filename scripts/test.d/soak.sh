#!/usr/bin/env bash
# The soak at CI's budget: both players for 100 s each, side by side, on the CI build; the
# scripted one must reach every screen. A longer soak by hand: bash scripts/soak.sh --frames 1000000
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
bash "$root/scripts/soak.sh" --build "${VELMORA_BUILD_DIR:-$root/build/ci}" --seconds 100 --frames 1000000 \
  --every-screen
