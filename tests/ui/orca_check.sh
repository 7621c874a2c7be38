#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the game under the real screen reader, headless: a virtual X server with a window
# manager, a session bus and an accessibility bus of its own, speech-dispatcher speaking
# through espeak-ng into a null sound device, and Orca writing what it speaks to its debug
# log. orca_game.py (or the SCRIPT named) plays by keys and checks what Orca said.
#   orca_check.sh ZANDREL [LOG] [SCRIPT]   (LOG: where to keep Orca's speech, for reading afterwards)
# With no session bus of its own it starts again inside one. Every wait has a deadline.
set -euo pipefail
program=$(realpath "$1")
kept=${2:-}
script=${3:-orca_game.py}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZANDREL_ORCA_SESSION:-}" ]; then
    ZANDREL_ORCA_SESSION=1 exec timeout --kill-after=10 460 dbus-run-session -- "$0" "$@"
fi
stage=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    # speech-dispatcher forks itself away, so it is ended by the pid file it writes
    [ -s "$stage/run/speech-dispatcher/pid/speech-dispatcher.pid" ] &&
        kill "$(cat "$stage/run/speech-dispatcher/pid/speech-dispatcher.pid")" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT

# everything the screen reader, the speech server and the game keep lies in the stage
export HOME=$stage/home XDG_CONFIG_HOME=$stage/config XDG_DATA_HOME=$stage/data XDG_CACHE_HOME=$stage/cache
export XDG_RUNTIME_DIR=$stage/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME" "$stage/speech-log" \
    "$stage/game"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

. "$here/accessible_desktop.sh"
start_accessible_desktop

# speech to a sound device that swallows it; the server will not start without its log folder
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" << CONF
LogLevel 3
LogDir "$stage/speech-log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule espeak-ng
CONF
timeout 20 speech-dispatcher --spawn > /dev/null 2>&1 || { echo "speech-dispatcher did not start" >&2; exit 1; }

# Orca with its defaults, told that it has been set up, so that it asks nothing
cat > "$XDG_DATA_HOME/orca/user-settings.conf" << CONF
{"general": {"firstStart": false, "enableSpeech": true, "speechServerFactory": "speechdispatcherfactory",
             "enableEchoByWord": false, "enableKeyEcho": false, "enableTutorialMessages": false,
             "enableBraille": false, "enableBrailleMonitor": false},
 "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}}
CONF
# its debug log written line by line, so that each line can be read as soon as it is spoken
echo "import orca.debug; orca.debug.debugFile and orca.debug.debugFile.reconfigure(line_buffering=True)" \
    > "$XDG_DATA_HOME/orca/orca-customizations.py"
# Orca started with --replace kills every other Orca of the same user, found by its process name,
# and started without it refuses to run beside one: other checkouts on the machine run this test
# at the same time. This one neither looks for other Orcas nor takes the name they look for.
/usr/bin/python3 -c '
import runpy, sys
sys.argv[0] = "orca"
orca = runpy.run_path("/usr/bin/orca", run_name="orca_apart")
orca["main"].__globals__.update(otherOrcas=list, setProcessName=lambda name: None)
sys.exit(orca["main"]())' --debug-file="$stage/orca.log" > "$stage/orca.out" 2>&1 &
pids+=($!)
# the game turns its accessibility on only when it finds a screen reader running
started=no
for _ in $(seq 200); do
    grep -q "SPEECH OUTPUT: 'Screen reader on" "$stage/orca.log" 2> /dev/null && { started=yes; break; }
    sleep 0.1
done
[ "$started" = yes ] || { echo "Orca did not start" >&2; tail -5 "$stage/orca.out" >&2; exit 1; }

# a hall of fame that the game played will enter, so that its new place is heard
"$here/orca_game.py" --hall-of-fame "$stage/game/Zandrel.hs"
(cd "$stage/game" && QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 exec "$program") > "$stage/game.log" 2>&1 &
game=$!
pids+=($game)
status=0
timeout --kill-after=5 400 "$here/$script" "$stage/orca.log" "$game" || status=$?
[ -z "$kept" ] || cp "$stage/orca.log" "$kept"
if [ "$status" != 0 ]; then
    sed 's/^/game: /' "$stage/game.log" | tail -20 >&2
    sed 's/^/orca: /' "$stage/orca.out" | tail -20 >&2
fi
exit "$status"
