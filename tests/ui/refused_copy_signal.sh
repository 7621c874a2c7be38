#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A second copy started in the folder of a running one is refused with a message; a
# termination signal while that message shows ends it at once, and the first copy
# goes on. Runs on a virtual X server with a window manager, where the message's
# window can be seen from outside.
#   refused_copy_signal.sh ZANDREL
set -u
program=$1
. "$(dirname "$0")/../support/await_term_handler.sh"
stage=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill -s KILL "$pid" 2> /dev/null; done
    wait 2> /dev/null
    rm -rf "$stage"
}
trap cleanup EXIT

exec 3> "$stage/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
pids="$pids $!"
exec 3>&-
for _ in $(seq 50); do [ -s "$stage/display" ] && break; sleep 0.1; done
[ -s "$stage/display" ] || { echo "the virtual X server did not start"; exit 1; }
DISPLAY=:$(cat "$stage/display")
export DISPLAY QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
openbox > /dev/null 2>&1 &
pids="$pids $!"

mkdir "$stage/game"
cd "$stage/game" || exit 1
"$program" > "$stage/first.log" 2>&1 &
first=$!
pids="$pids $first"
await_term_handler "$first" || exit 1

"$program" > "$stage/second.log" 2>&1 &
second=$!
pids="$pids $second"
# the refusal's message on the screen, a window of the second copy's own
timeout 30 xdotool search --sync --all --onlyvisible --pid "$second" --name '^Zandrel$' > /dev/null ||
    { echo "the second copy showed no message"; exit 1; }

sent=$(date +%s%N)
kill -s TERM "$second"
for _ in $(seq 250); do
    kill -0 "$second" 2> /dev/null || break
    sleep 0.02
done
if kill -0 "$second" 2> /dev/null; then
    echo "the second copy was still running 5 s after SIGTERM"
    exit 1
fi
ended=$(date +%s%N)
wait "$second"
status=$?
echo "the refused copy ended $(( (ended - sent) / 1000000 )) ms after SIGTERM (status $status)"
[ "$status" -ne 0 ] || { echo "the refused copy ended as if nothing were wrong"; exit 1; }

kill -0 "$first" 2> /dev/null || { echo "the first copy ended with the second"; exit 1; }
kill -s TERM "$first"
wait "$first"
status=$?
[ "$status" -eq 0 ] || { echo "the first copy ended with status $status"; cat "$stage/first.log"; exit 1; }
[ -s Zandrel.hs ] || { echo "the first copy wrote no hall of fame"; exit 1; }
echo "the first copy went on and closed by its own SIGTERM as ever"
