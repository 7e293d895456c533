#!/usr/bin/env bash
# Makes the kept recordings again with the scripted player and prints their final hashes, for
# recordings/expected-hashes.txt. Only for a change of play that is meant: a recording made anew
# may take another course, so say why in expected-hashes.txt.
# Usage: make-recordings.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)/recordings

make_one() {
    local name=$1 note=$2
    shift 2
    local file=$here/$name.vsession
    "$program" --bot "$@" --record "$file" >"$file.figures" 2>/dev/null
    # The note goes under the first line, where the format allows comments.
    local made_with
    made_with=$(printf '%q ' "$@")
    sed -i "1a # $note Made with: velmora --bot ${made_with% }" "$file"
    echo "$name $(awk '$1 == "end" { print $3 }' "$file.figures")"
    rm -f "$file.figures"
}

make_one first-run-to-game-over "A first run (no saved progress) played to the game-over dialog." \
    --seed 1 --until game-over --progress '' --frames 20000 &
make_one boss-stage-won "The boss of stage 5 beaten." --seed 2 --until boss-beaten \
    --progress '{"m_bIsFristGoToGame":false,"m_nCurrentGeneralStage":5,"m_nFirePowerLevel":30,"m_nFireSpeedLevel":30}' \
    --frames 20000 &
make_one endless-run-with-props "Endless runs until a falling prop shows." --seed 3 --until endless-prop \
    --progress '{"m_bIsFristGoToGame":false,"m_nCurrentGeneralStage":15}' --frames 20000 &
make_one revive-by-video "A first run revived by a watched video." --seed 4 --until video-revive --progress '' \
    --frames 30000 &
make_one daily-gifts-across-month-end "Seven daily gifts on seven days running, 29 January to 4 February." \
    --seed 5 --until daily-week --progress '{"m_bIsFristGoToGame":false}' --frames 20000 &
wait
