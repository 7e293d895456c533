#!/usr/bin/env bash
# Replays one kept recording in two processes: both must print the same hash lines, and the last
# one must be the recording's expected final hash.
# Usage: check-replay.sh PROGRAM RECORDING EXPECTED-HASHES
set -euo pipefail
program=$1
recording=$2
expected_file=$3
name=$(basename "$recording" .vsession)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rerun=$(dirname "$0")/../support/rerun-if-leak-check-broke.sh

# Side by side: two processes at once, as different as two runs can be.
bash "$rerun" "$program" --replay "$recording" >"$work/first" 2>"$work/first.log" &
first=$!
bash "$rerun" "$program" --replay "$recording" >"$work/second" 2>"$work/second.log" &
second=$!
wait "$first" || { tail -20 "$work/first.log"; exit 1; }
wait "$second" || { tail -20 "$work/second.log"; exit 1; }
if ! diff -u "$work/first" "$work/second"; then
    echo "$name: two replays of one recording printed different hash lines"
    exit 1
fi
final=$(awk '$1 == "end" { print $3 }' "$work/first")
expected=$(awk -v name="$name" '$1 == name { print $2 }' "$expected_file")
if [[ -z $expected ]]; then
    echo "$name: no expected hash in $expected_file (this replay ends on $final)"
    exit 1
fi
if [[ $final != "$expected" ]]; then
    echo "$name: the replay ends on $final, expected $expected"
    echo "A change of play alters the hash: if it is meant, update $expected_file with a note of why."
    exit 1
fi
echo "$name: $(wc -l <"$work/first") hash lines, the same in two processes; ends on $final as expected"
