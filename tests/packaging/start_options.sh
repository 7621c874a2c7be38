#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the program: --version and --help answer without a display,
# a wrong option or argument is refused with a sentence and status 1, with a display or
# without, as is a start with no display to open; the toolkit's own options pass; and
# --data-folder keeps the files in the player's data folder, made private, and not in
# the current folder.
set -u
program=$1
version=$2
. "$(dirname "$0")/../support/await_term_handler.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

# a start that would need a display fails without one, so these prove that none is opened
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@"; }
[ "$(no_display --version)" = "Zandrel $version" ] || fail "--version does not print 'Zandrel $version'"
no_display --help > "$folder/help" || fail "--help failed"
grep -q -- '--data-folder' "$folder/help" || fail "--help does not describe --data-folder"
grep -q 'Usage: .*zandrel \[options\]' "$folder/help" || fail "--help has no usage line"
grep -q 'Zandrel.conf' "$folder/help" || fail "--help does not name the settings file"

# each wrong start ends with status 1 and the sentence that says why, whether a display is there or not
refused() {
    expected=$1
    shift
    "$@" 2> "$folder/error"
    status=$?
    [ "$status" -eq 1 ] || fail "'$*' ended with status $status, not 1: $(cat "$folder/error")"
    grep -q -- "$expected" "$folder/error" || fail "'$*' did not say \"$expected\": $(cat "$folder/error")"
}
for start in no_display "env QT_QPA_PLATFORM=offscreen $program"; do
    refused "Unknown option 'no-such-option'." $start --no-such-option
    refused "Unknown option 'x'." $start -x
    refused "Unexpected argument 'stray'." $start stray
    refused "Unexpected value after '--data-folder'." $start --data-folder=yes
    refused "Missing value after '-style'." $start -style
done
refused "No display could be opened to show the game on (DISPLAY is not set, WAYLAND_DISPLAY is not set)." no_display
refused "No display could be opened" no_display --data-folder
refused "No display could be opened to show the game on (DISPLAY is :999" env DISPLAY=:999 QT_QPA_PLATFORM=xcb "$program"

# starts in $1, with the environment after it, and is closed by a termination signal; the
# platform is chosen by the toolkit's own option, which passes our reading of the options
play_and_close() {
    start_folder=$1
    shift
    (cd "$start_folder" && exec env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" -platform offscreen --data-folder) &
    pid=$!
    await_term_handler "$pid" || fail "the game did not start"
    kill -s TERM "$pid"
    wait "$pid" || fail "the game ended with status $?"
}
check_data_folder() {
    data=$1
    [ "$(stat -c %a "$data")" = 700 ] || fail "$data is not private to its owner"
    [ "$(wc -c < "$data/Zandrel.dat")" -eq 46 ] || fail "Zandrel.dat is not in $data"
    [ "$(wc -c < "$data/Zandrel.hs")" -eq 390 ] || fail "Zandrel.hs is not in $data"
}

mkdir "$folder/here" "$folder/home"
play_and_close "$folder/here" HOME="$folder/home" XDG_DATA_HOME="$folder/data"
check_data_folder "$folder/data/zandrel"
[ -z "$(ls -A "$folder/here")" ] || fail "files were left in the current folder"

play_and_close "$folder/here" -u XDG_DATA_HOME HOME="$folder/home"
check_data_folder "$folder/home/.local/share/zandrel"
[ -z "$(ls -A "$folder/here")" ] || fail "files were left in the current folder"

# a later start reads what the first one wrote: the names of the last players survive
printf 'Ann' | dd of="$folder/home/.local/share/zandrel/Zandrel.dat" bs=1 seek=0 conv=notrunc 2> /dev/null
play_and_close "$folder/here" -u XDG_DATA_HOME HOME="$folder/home"
[ "$(head -c 3 "$folder/home/.local/share/zandrel/Zandrel.dat")" = Ann ] || fail "the data folder's files were not read"
echo "--version, --help and wrong options answered, with a display or without; no display refused; --data-folder keeps the files in the private data folder"
