#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the game on a virtual X server with a window manager and its own session and accessibility buses,
# and reads it from outside as a screen reader does (atspi_tree.py).
#   atspi_check.sh ZANDREL
# With no session bus of its own it starts again inside one.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZANDREL_ATSPI_SESSION:-}" ]; then
    ZANDREL_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
stage=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT

exec 3> "$stage/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$stage/display" ] && break; sleep 0.1; done
[ -s "$stage/display" ] || { echo "the virtual X server did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$stage/display")

# a window manager makes the game's window the active one, as on a desktop
openbox > /dev/null 2>&1 &
pids+=($!)

# the accessibility bus first, so that the game finds it when it starts; until the launcher
# holds its name, a question would start a second one through the session bus
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2> /dev/null | grep -q "boolean true" && break
    sleep 0.1
done

mkdir "$stage/game"
# no screen reader runs to switch the bridge on, so it is asked for
(cd "$stage/game" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS=detect_leaks=0 \
    exec "$program") > "$stage/game.log" 2>&1 &
pids+=($!)
status=0
"$here/atspi_tree.py" || status=$?
[ "$status" = 0 ] || sed 's/^/game: /' "$stage/game.log" >&2
exit "$status"
