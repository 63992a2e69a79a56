#!/bin/sh
# A saved painting carries its throw log: `dripswing replay` of it gives the same file again
# (same pixels, same log), for a flat level and a 3D model level; pictures that cannot be
# replayed are refused with one line and exit code 2.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in 0 2; do
    "$game" --headless --window 90x160 --services null --seed 5 --level "$level" \
        --autoplay 1 --data-dir "$work/$level" >"$work/$level.log" 2>&1 || {
        echo "level $level failed:"
        cat "$work/$level.log"
        exit 1
    }
    painting=$(ls "$work/$level/Gallery/"*[0-9].png)
    "$game" replay "$painting" --out "$work/$level-replay.png" >"$work/$level-replay.log" 2>&1 || {
        echo "replay of level $level failed:"
        cat "$work/$level-replay.log"
        exit 1
    }
    if cmp -s "$painting" "$work/$level-replay.png"; then
        echo "level $level: the replay is the same painting"
    else
        echo "level $level: the replay differs ($painting, $work/$level-replay.png)"
        exit 1
    fi
done

refused() {
    what="$1"
    shift
    if "$game" replay "$@" >"$work/out" 2>"$work/err"; then
        echo "$what: not refused"
        exit 1
    else
        code=$?
    fi
    lines=$(wc -l <"$work/err")
    if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ]; then
        echo "$what: exit $code with $lines lines:"
        cat "$work/err"
        exit 1
    fi
    echo "$what: refused: $(cat "$work/err")"
}
painting=$(ls "$work/0/Gallery/"*[0-9].png)
refused "a picture without a log" "$(ls "$work/0/Gallery/"*-thumbnail.png)"
head -c 2000 "$painting" >"$work/cut.png"
refused "a truncated picture" "$work/cut.png"
refused "a missing file" "$work/none.png"
refused "a scale of 50" "$painting" --scale 50
