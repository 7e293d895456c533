#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own and runs each one for
# FUZZ_SECONDS (60 by default; longer by hand: FUZZ_SECONDS=3600 bash scripts/test.d/fuzz.sh),
# starting from seeds made of the shipped files. Fails on any crash, hang or sanitizer report;
# the input that caused it is kept in <build>/artifacts/.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${VELMORA_FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${VELMORA_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=address,undefined -DVELMORA_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "$jobs" --target fuzz_save fuzz_tables >"$build/build.log" 2>&1; then
  grep -E 'error' "$build/build.log" | head -40
  exit 1
fi

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/artifacts" "$corpus/data"
export VELMORA_DATA_DIR="$corpus/data" # the logger's file and any setting stay out of the player's folder
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz() {
  local name=$1
  shift
  mkdir -p "$corpus/$name"
  echo "fuzzing $name for ${seconds}s"
  # New inputs go to the scratch corpus, never into the seed folders. The game logs every save it
  # reads, so the target's own standard error is closed; libFuzzer and the sanitizers still report.
  local log="$build/artifacts/$name.log" status=0
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus/$name" "$@" >"$log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units' "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -v '^\[' "$log" | tail -60
    echo "fuzzing $name failed (status $status); see $log"
    return "$status"
  fi
}

fuzz fuzz_save "$root/tests/fuzz/seeds/save"
fuzz fuzz_tables "$root/assets/Text" "$root/assets/Text/lan"
echo "fuzzing: no crash"
