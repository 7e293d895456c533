#!/usr/bin/env bash
# Runs a program of a sanitizer build and passes on its output and exit status, except when the
# leak checker itself broke at the program's exit ("LeakSanitizer has encountered a fatal error":
# its thread-stopping tracer crashed, so no leak check was made at all). That is a fault of the
# sanitizer runtime, rare and not our program's: the program is run once more, and the second
# run's result stands whatever it is. A leak found, or any other failure, is passed on as it is.
# Usage: rerun-if-leak-check-broke.sh PROGRAM [ARGUMENT...]
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  "$@" >"$work/out" 2>"$work/err"
}

run "$@"
status=$?
if [[ $status != 0 ]] && grep -q 'LeakSanitizer has encountered a fatal error' "$work/err"; then
  grep -m1 'Tracer caught signal' "$work/err" >&2
  echo "rerun-if-leak-check-broke: the leak checker broke at the end of $(basename "$1") (exit $status); running it once more" >&2
  run "$@"
  status=$?
fi
cat "$work/out"
cat "$work/err" >&2
exit $status
