#!/usr/bin/env bash
# The real game in a real window under Xvfb ends with status 0 when the back key's question is
# answered yes: Escape on the home page, then a click on the tick. Settings and pictures go to a
# fresh folder. Usage: quit_by_back.sh BUILD_DIR
set -uo pipefail
build=$1
home=$(mktemp -d)
out=$home/game.log
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 1024x1400x24" bash -c '
    "$0/moonpearl" > "$1" 2>&1 &
    game=$!
    win=
    for _ in $(seq 100); do
        win=$(xdotool search --name Moonpearl 2>/dev/null | head -n1)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "no window"; kill $game; exit 1; }
    # The window keeps the design shape: 768 design pixels across its width. The tick of the
    # shared question stands at 494,632 of the 768 x 1024 design.
    width=$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: \([0-9]*\)x.*/\1/p")
    x=$((494 * width / 768)) y=$((632 * width / 768))
    xdotool windowfocus "$win" 2>/dev/null
    # Until the home page is up the back key is not answered: ask again every few seconds.
    for _ in $(seq 15); do
        kill -0 $game 2>/dev/null || break
        xdotool key Escape
        sleep 2
        xdotool mousemove --window "$win" $x $y click 1
        sleep 3
    done
    if kill -0 $game 2>/dev/null; then
        echo "the game is still running"
        kill $game
        exit 1
    fi
    wait $game
    status=$?
    echo "exit status $status"
    exit $status
' "$build" "$out"
status=$?
cat "$out"
exit $status
