#!/bin/sh
# SIGTERM and SIGINT end headless autoplay with 143 and 130, and the painting being written when
# the signal came is kept: the signal is sent as soon as the first painting's files appear, and
# afterwards level 1 is complete with its painting listed and on disk.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for pair in TERM:143 INT:130; do
    signal=${pair%:*}
    want=${pair#*:}
    data="$work/$signal"
    mkdir -p "$data"
    "$game" --headless --window 90x160 --services null --seed 11 --autoplay 5 \
        --data-dir "$data" >"$work/$signal.log" 2>&1 &
    pid=$!
    # The first painting's files (temporary or final) show that its save has begun.
    tries=0
    until ls "$data/Gallery/" 2>/dev/null | grep -q '^[0-9]*\.png'; do
        tries=$((tries + 1))
        if [ $tries -gt 12000 ] || ! kill -0 $pid 2>/dev/null; then
            echo "$signal: no painting was started"
            cat "$work/$signal.log"
            kill -KILL $pid 2>/dev/null || true
            exit 1
        fi
        sleep 0.01
    done
    kill -$signal $pid
    code=0
    wait $pid || code=$?
    if [ "$code" != "$want" ]; then
        echo "$signal: exit code $code, expected $want"
        cat "$work/$signal.log"
        status=1
        continue
    fi
    prefs=$("$game" --dump-prefs --data-dir "$data" 2>/dev/null)
    level=$(echo "$prefs" | sed -n 's/^ *"currentLevel": \([0-9]*\).*/\1/p')
    if [ -z "$level" ] || [ "$level" -lt 1 ]; then
        echo "$signal: level 1 was not kept complete:"
        echo "$prefs"
        status=1
        continue
    fi
    # Every listed painting is complete (not pending) with both files.
    ids=$(echo "$prefs" | grep '"GALLERY"' | grep -o 'id\\":[0-9]*' | grep -o '[0-9]*$' || true)
    if echo "$prefs" | grep '"GALLERY"' | grep -q 'pending'; then
        echo "$signal: a painting is still pending: $prefs"
        status=1
    fi
    count=0
    for id in $ids; do
        count=$((count + 1))
        for file in "$id.png" "$id-thumbnail.png"; do
            if [ ! -s "$data/Gallery/$file" ]; then
                echo "$signal: painting $id has no $file"
                status=1
            fi
        done
    done
    if [ "$count" -lt "$level" ]; then
        echo "$signal: level $level but $count paintings"
        status=1
    fi
    echo "$signal: exit $code, level $level, $count paintings"
done
exit $status
