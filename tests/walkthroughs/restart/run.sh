#!/usr/bin/env bash
# Progress and mute survive a restart: a played run by touch, then the game's own executable
# started on the same saves and ended as a window is closed, then a second run that must find
# the sound off and chapter 1 current.
# Usage: run.sh PLAYTEST GAME
set -uo pipefail
here=$(dirname "$0")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
saves="$home/moonpearl"
fail() { echo "restart: $*"; exit 1; }

"$1" --save "$saves" "$here/before.play" > "$home/before.log" 2>&1 || { cat "$home/before.log"; fail "first run"; }

XDG_DATA_HOME="$home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$2" > "$home/game.log" 2>&1 &
game=$!
sleep 6
kill -0 "$game" 2> /dev/null || { cat "$home/game.log"; fail "the game did not keep running"; }
kill -TERM "$game"
wait "$game"
status=$?
[ "$status" -eq 0 ] || { cat "$home/game.log"; fail "the game ended with status $status"; }

(cd "$home" && "$1" --save "$saves" "$here/after.play") > "$home/after.log" 2>&1 || { cat "$home/after.log"; fail "second run"; }
# The story page's typing loop is a keyed sound, which the audio service starts at any volume
# (unheard here); every other sound must not start at all.
heard() { grep ' sound ' "$home/after.log" | grep -v ' sound Sounds/Story/typing$'; }
heard > /dev/null && { heard | head -3; fail "sounds play while muted"; }
grep -q '^tree Canvas/Bar/Sound/Picture/Muted ' "$home/after.log" || fail "the map's sound button is not shown off"
grep -q '^tree Map/Zoom/Scroll/Road/L2 .* reachable' "$home/after.log" || fail "chapter 2 is no longer open"
echo "restart: mute and progress kept across three runs"
