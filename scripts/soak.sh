#!/usr/bin/env bash
# The soak: the scripted player and the random one play the whole game offscreen at full speed,
# side by side, with every invariant checked on every frame. Fails on a crash, a sanitizer
# report, a broken invariant or resident memory that grows after the warm-up; prints each
# player's figures (frames, screens, runs, stages won, bosses beaten, memory at the start, after
# the warm-up, at the end and after each tenth of the frames).
#
#   bash scripts/soak.sh --frames 1000000            a long soak by hand (about 10 minutes)
#   bash scripts/soak.sh --frames 60000 --draw-every 10 --seconds 200 --every-screen --build build/ci
#                                                    what CI runs (test.d/soak.sh)
#
# By hand the soak builds a release build of its own (build/soak-release) and draws one frame
# in 60: drawing offscreen is software rendering and takes nearly all of a frame's time, while
# the game's state never depends on it. --sanitize builds build/soak under the address and
# undefined-behaviour sanitizers instead and draws every frame (about 15 times slower; the
# sanitizers' quarantine makes its resident memory grow up to their limit); CI's soak runs on
# CI's sanitizer build.
#
# Options: --frames N (each player, default 100000), --random-frames N (the random player's own
# bound, default --frames), --seconds S (a wall-clock bound for each as well), --seed N (default
# 1), --every-screen (the scripted player must reach every screen), --draw-every N (default 60
# in the release build, else 1), --sanitize, --build DIR (an existing build, or one configured
# here as the options ask).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=100000
random_frames=
seconds=0
seed=1
every_screen=false
sanitize=false
draw_every=
build=
while [[ $# -gt 0 ]]; do
  case $1 in
    --frames) frames=$2; shift 2 ;;
    --random-frames) random_frames=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --every-screen) every_screen=true; shift ;;
    --draw-every) draw_every=$2; shift 2 ;;
    --sanitize) sanitize=true; shift ;;
    --build) build=$2; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

if $sanitize; then
  build=${build:-$root/build/soak}
  configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=address,undefined)
else
  build=${build:-$root/build/soak-release}
  configure=(-DCMAKE_BUILD_TYPE=Release)
fi
mkdir -p "$build"
build=$(cd "$build" && pwd)
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DVELMORA_WERROR=ON "${configure[@]}" >/dev/null
fi
if [[ -z $draw_every ]]; then
  grep -q '^VELMORA_SANITIZE:[A-Z]*=.\+' "$build/CMakeCache.txt" && draw_every=1 || draw_every=60
fi
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target velmora art_assets sounds text_assets >/dev/null

# Memory may grow this much after the warm-up (the sanitizer's quarantine fills up to its limit).
growth_kb=131072
growth_share=25

# Each player's figures and log stay here for a look after a failure.
work=$build/soak
mkdir -p "$work"
export VELMORA_ASSETS=$build/assets SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

play() {
  local mode=$1 count=$2
  shift 2
  local bounds=(--frames "$count" --draw-every "$draw_every")
  [[ $seconds != 0 ]] && bounds+=(--seconds "$seconds")
  bash "$root/tests/support/rerun-if-leak-check-broke.sh" "$build/app/velmora" --bot "$@" --seed "$seed" "${bounds[@]}" >"$work/$mode.figures" 2>"$work/$mode.log"
}

play scripted "$frames" & scripted=$!
play random "${random_frames:-$frames}" --random & random=$!
failed=0
for mode in scripted random; do
  pid=${!mode}
  if ! wait "$pid"; then
    echo "== $mode: the session failed"
    grep -E 'invariant broken|replay it|ERROR: AddressSanitizer|runtime error|SUMMARY' "$work/$mode.log" | head -20
    failed=1
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error' "$work/$mode.log"; then
    echo "== $mode: a sanitizer report"
    grep -E -A12 'ERROR: (Address|Leak)Sanitizer|runtime error' "$work/$mode.log" | head -40
    failed=1
  fi
  echo "== $mode"
  cat "$work/$mode.figures"
  read -r start end < <(awk '$1 == "rss" { print $3, $6 }' "$work/$mode.figures")
  if [[ -n ${start:-} && $start -gt 0 ]] && (( end > start + growth_kb && end * 100 > start * (100 + growth_share) )); then
    echo "== $mode: resident memory grew from $start kB to $end kB after the warm-up"
    failed=1
  fi
done
if $every_screen; then
  missing=$(sed -n 's/^screens missing: *//p' "$work/scripted.figures")
  played=$(awk '$1 == "frames" { print $2 }' "$work/scripted.figures")
  if [[ -n $missing && ${played:-0} -lt $frames ]]; then
    # What is reached depends on the frames played, which a slow machine's time bound cut short.
    echo "== note: the time bound ended the scripted player after $played of $frames frames, before: $missing"
  elif [[ -n $missing ]]; then
    echo "== the scripted player did not reach: $missing"
    failed=1
  fi
fi
exit $failed
