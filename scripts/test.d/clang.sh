#!/usr/bin/env bash
# Builds everything once more with clang and warnings as errors, so the one warnings list holds
# for both compilers. Only the build: the tests ran in the GCC build. Unoptimised and without
# debug information (clang's warnings come from its front end), to keep the stage short.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${VELMORA_CLANG_BUILD_DIR:-$root/build/clang}
jobs=${VELMORA_JOBS:-$(nproc)}

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_OPTIMIZE_DEPENDENCIES=ON \
  -DVELMORA_WERROR=ON -DVELMORA_BENCH=ON >/dev/null
if ! cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1; then
  grep -E -A4 'error' "$build/build.log" | head -60
  echo "the clang build failed; see $build/build.log"
  exit 1
fi
echo "clang build: no warning"
