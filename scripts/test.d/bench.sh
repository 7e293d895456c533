#!/usr/bin/env bash
# The benchmark program once in its short mode, from the CI build: it keeps building and its
# scenarios keep running. Nothing is timed or compared here; scripts/bench.sh measures.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${VELMORA_BUILD_DIR:-$root/build/ci}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# The software rasteriser draws on the calling thread: its threads left running at exit would
# trip the leak checker.
export LP_NUM_THREADS=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
output=$(mktemp)
trap 'rm -f "$output"' EXIT
if ! timeout 300 "$build/bench/velmora_bench" --short >"$output" 2>&1; then
  tail -n 50 "$output"
  echo "the benchmark program failed" >&2
  exit 1
fi
sed -n 's/^@figure //p' "$output"
