#!/usr/bin/env bash
# The soak at CI's budget (under 4 minutes): both players side by side on the CI build (with the
# sanitizers, drawing every frame), 24000 frames each (about 80 s; a bound of 200 s stops a slow
# machine), and the scripted player must reach every screen. The frames, not the time, decide
# what is played, so a failure replays with the seed and frames it prints. A longer soak by hand:
# bash scripts/soak.sh --frames 1000000
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
bash "$root/scripts/soak.sh" --build "${VELMORA_BUILD_DIR:-$root/build/ci}" --frames 24000 --seconds 200 \
  --every-screen
