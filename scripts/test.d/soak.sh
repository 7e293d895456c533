#!/usr/bin/env bash
# The soak at CI's budget (under 4 minutes): both players side by side on the CI build, under the
# sanitizers, 60000 frames each with one frame in 10 drawn (about 2 minutes on an idle machine;
# a bound of 200 s stops a slow one), and the scripted player must reach every screen. The
# frames, not the time, decide what is played, so a failure replays with the seed and frames it
# prints. A longer soak by hand: bash scripts/soak.sh --frames 1000000
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
bash "$root/scripts/soak.sh" --build "${VELMORA_BUILD_DIR:-$root/build/ci}" --frames 60000 --draw-every 10 \
  --seconds 200 --every-screen
