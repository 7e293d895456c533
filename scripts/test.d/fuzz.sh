#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own and runs each one for
# FUZZ_SECONDS (30 by default; longer by hand: FUZZ_SECONDS=600 bash scripts/test.d/fuzz.sh, or
# FUZZ_TARGETS="fuzz_layouts fuzz_sheets" to run some of them), starting from seeds made of the
# shipped files and of tests/fuzz/seeds. Fails on any crash, hang or sanitizer report; the input
# that caused it is kept in <build>/artifacts/.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${VELMORA_FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${VELMORA_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=address,undefined -DVELMORA_BENCH=OFF >/dev/null
targets=${FUZZ_TARGETS:-fuzz_save fuzz_tables fuzz_settings fuzz_layouts fuzz_sheets fuzz_pictures fuzz_platform}
# The built assets give the layouts and sheets the pictures they name.
# shellcheck disable=SC2086
if ! cmake --build "$build" -j "$jobs" --target $targets art_assets text_assets >"$build/build.log" 2>&1; then
  grep -E 'error' "$build/build.log" | head -40
  exit 1
fi

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/artifacts" "$corpus/data"
export VELMORA_DATA_DIR="$corpus/data" # the logger's file and any setting stay out of the player's folder
export VELMORA_ASSETS="$build/assets"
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
  # The coverage libFuzzer reached: its last status line's "cov:" (edges) and "ft:" (features).
  grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true
  if [ "$status" -ne 0 ]; then
    grep -v '^\[' "$log" | tail -60
    echo "fuzzing $name failed (status $status); see $log"
    return "$status"
  fi
}

seeds=$root/tests/fuzz/seeds
for target in $targets; do
  case $target in
    fuzz_save) fuzz fuzz_save "$seeds/save" ;;
    fuzz_tables) fuzz fuzz_tables "$root/assets/Text" "$root/assets/Text/lan" "$seeds/tables" ;;
    fuzz_settings) fuzz fuzz_settings "$seeds/settings" ;;
    fuzz_layouts) fuzz fuzz_layouts "$root/assets/ui" "$root/tests/engine/ui/fixtures/ui" "$seeds/layouts" ;;
    fuzz_sheets) fuzz fuzz_sheets "$build/assets/texiao" "$seeds/sheets" ;;
    fuzz_pictures) fuzz fuzz_pictures "$seeds/pictures" ;;
    fuzz_platform) fuzz fuzz_platform "$seeds/platform" ;;
    *) echo "no such fuzz target: $target"; exit 1 ;;
  esac
done
echo "fuzzing: no crash"
