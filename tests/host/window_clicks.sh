#!/usr/bin/env bash
# The testbed in a real window under Xvfb answers real clicks: two clicks on the play button
# count two taps. Usage: window_clicks.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 1024x1400x24" bash -c '
    "$0/playtest" --window "$1/tests/walkthroughs/window_handover.play" > "$2" 2>&1 &
    game=$!
    win=
    for _ in $(seq 100); do
        win=$(xdotool search --name Moonpearl 2>/dev/null | head -n1)
        [ -n "$win" ] && grep -q "scene Testbed" "$2" && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "no window"; kill $game; exit 1; }
    sleep 1
    # The play button stands at 130,210 of the 768 x 1024 design, and the window is that size.
    xdotool mousemove --window "$win" 130 210 click 1
    sleep 0.4
    xdotool mousemove --window "$win" 130 210 click 1
    sleep 0.6
    kill $game
    wait $game 2>/dev/null
    exit 0
' "$build" "$source" "$out"
cat "$out"
grep -q "text Taps: 2" "$out"
