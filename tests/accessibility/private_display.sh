#!/bin/sh
# Runs the command given on an X display of its own: Xvfb picks a free display number
# itself (-displayfd) and tells it once it accepts connections, so two test runs started
# at once never end up on one display, as they may when each picks a number by lock files.
# The server never resets: AT-SPI's library opens the display for a moment to look for the
# bus's address, and when it is the only client its leaving resets the server, which drops
# the window connecting at the same time ("could not connect to display").
#   private_display.sh COMMAND...
set -eu
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
tries=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
"$@"
