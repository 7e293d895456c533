#!/usr/bin/env bash
# Builds the benchmark program in a Release tree of its own (no sanitizers) and prints one table:
# every figure with its min / median / max over several runs of the program (each run a fresh
# process: the start-up and the memory figures start from nothing every time).
#
#   bash scripts/bench.sh              # 5 runs
#   BENCH_RUNS=9 bash scripts/bench.sh
#   BENCH_FILTER=busyRun bash scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${BENCH_RUNS:-5}
build=${VELMORA_BENCH_BUILD_DIR:-$root/build/bench}
jobs=${VELMORA_JOBS:-$(nproc)}

bash scripts/setup-debian.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_SANITIZE= -DVELMORA_TESTS=OFF \
  -DVELMORA_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target velmora_bench

figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for run in $(seq 1 "$runs"); do
  echo "run $run of $runs" >&2
  "$build/bench/velmora_bench" ${BENCH_FILTER:+--benchmark_filter="$BENCH_FILTER"} 2>/dev/null |
    sed -n 's/^@figure //p' >>"$figures"
done

# One row per figure, in the order the program reports them.
awk '
  { if (!($1 in count)) order[++rows] = $1; values[$1, ++count[$1]] = $2 + 0 }
  END {
    printf "%-48s %12s %12s %12s\n", "figure", "min", "median", "max"
    for (r = 1; r <= rows; ++r) {
      key = order[r]; n = count[key]
      for (i = 1; i <= n; ++i) sorted[i] = values[key, i]
      for (i = 2; i <= n; ++i) { v = sorted[i]; for (j = i - 1; j >= 1 && sorted[j] > v; --j) sorted[j + 1] = sorted[j]; sorted[j + 1] = v }
      median = (n % 2) ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
      printf "%-48s %12.4g %12.4g %12.4g\n", key, sorted[1], median, sorted[n]
    }
  }' "$figures"
