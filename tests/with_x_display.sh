#!/bin/sh
# Runs a command as a desktop terminal without a session bus starts it:
# DISPLAY names a live X server (a private Xvfb, gone afterwards) and
# DBUS_SESSION_BUS_ADDRESS is unset. Exits with the command's status, 77 when
# there is no Xvfb to start.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb here" >&2; exit 77; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/vd98-display.XXXXXX") || exit 1
xpid=
stop() {
    if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM INT
# The server picks a free display itself and writes its number once it
# takes connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xpid=$!
i=0
while [ ! -s "$dir/display" ]; do
    if ! kill -0 "$xpid" 2>/dev/null || [ "$i" -ge 200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
    i=$((i + 1))
done
display=":$(tr -d '\n' <"$dir/display")"
echo "DISPLAY=$display, no session bus: $*"
env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$display" "$@"
status=$?
exit "$status"
