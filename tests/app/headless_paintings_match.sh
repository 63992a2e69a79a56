#!/bin/sh
# Headless autoplay draws only the frames it captures; the paintings it saves must be the
# same files as when every frame is drawn. Plays a flat level and a 3D model level (whose
# painting is a photograph) both ways, each in a data folder of its own.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for level in 0 2; do
    for mode in captured all; do
        extra=""
        [ "$mode" = all ] && extra="--draw-all-frames"
        "$game" --headless --window 90x160 --services null --seed 11 --level "$level" \
            --autoplay 1 --data-dir "$work/$level-$mode" $extra >"$work/$level-$mode.log" 2>&1 || {
            echo "level $level ($mode frames) failed:"
            cat "$work/$level-$mode.log"
            exit 1
        }
    done
    a=$(ls "$work/$level-captured/Gallery/"*[0-9].png)
    b=$(ls "$work/$level-all/Gallery/"*[0-9].png)
    if cmp -s "$a" "$b"; then
        echo "level $level: the same painting"
    else
        echo "level $level: the paintings differ ($a, $b)"
        status=1
    fi
done
exit $status
