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

. "$here/accessible_desktop.sh"
start_accessible_desktop

mkdir "$stage/game"
# no screen reader runs to switch the bridge on, so it is asked for
(cd "$stage/game" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS=detect_leaks=0 \
    exec "$program") > "$stage/game.log" 2>&1 &
pids+=($!)
status=0
timeout --kill-after=5 240 "$here/atspi_tree.py" || status=$?
[ "$status" = 0 ] || sed 's/^/game: /' "$stage/game.log" >&2
exit "$status"
