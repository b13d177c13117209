#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a picture of the game's window as a new player first sees it, under
# a private X server: ./scripts/screenshot.sh [OUTPUT.png] (default docs/screenshot.png).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=${1:-$root/docs/screenshot.png}
program="$root/build/quillow"
[ -x "$program" ] || { echo "build the game first: ./dev build" >&2; exit 1; }

# A session bus of its own, ended with the game: without one, libdbus would
# start one that outlives it.
xvfb-run -a -s "-screen 0 1100x760x24 -nolisten tcp" dbus-run-session -- bash -c '
    "$0" &
    game=$!
    window=$(xdotool search --sync --onlyvisible --name "^Quillow 2.1$" | head -n1)
    sleep 1.5  # let the clock strip tick and the music start
    import -silent -window "$window" "$1"
    kill $game
' "$program" "$output"
echo "wrote $output"
