#!/usr/bin/env bash
# The layering check run on a small tree with two includes against the layering and one screen
# that keeps to it: it must fail, name both offending files with what they include, and leave
# the allowed screen alone.
set -uo pipefail
cmake=$1 check=$2 tree=$3

output=$("$cmake" -DROOT="$tree" -P "$check" 2>&1)
status=$?
echo "$output"
fail() {
  echo "FAILED: $1"
  exit 1
}
[ "$status" -ne 0 ] || fail "the check passed a tree with upward includes"
grep -q 'game/play/UpwardLayer.cpp: game/ may not use screens/: #include "screens/UIGamePause.h"' <<<"$output" ||
  fail "the game unit's include of a screen is not reported"
grep -q 'engine/base/UpwardRef.h: engine/ may not use framework/: #include <framework/log/Log.h>' <<<"$output" ||
  fail "the engine header's include of the framework is not reported"
grep -q '2 include(s) against the layering' <<<"$output" || fail "the count is not two"
if grep -q 'AllowedScreen' <<<"$output"; then
  fail "an allowed include is reported"
fi
echo "the check refuses both upward includes"
