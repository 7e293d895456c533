#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything from nothing and runs the whole test suite:
# the tests under address and undefined-behaviour sanitizers with warnings as errors, the whole
# build again with clang and warnings as errors, the cross-thread tests again under the thread
# sanitizer, and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/setup-debian.sh

build=${VELMORA_BUILD_DIR:-$root/build/ci}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
  -DVELMORA_SANITIZE=address,undefined -DVELMORA_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)

for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== $(basename "$stage")"
  bash "$stage" "$root"
done
