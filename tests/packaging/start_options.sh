#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the program: --version and --help answer without a display,
# a wrong option or argument is refused, and --data-folder keeps the files in the
# player's data folder, made private, and not in the current folder.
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
QT_QPA_PLATFORM=offscreen "$program" --no-such-option 2> "$folder/error" && fail "an unknown option was accepted"
grep -q "Unknown option 'no-such-option'" "$folder/error" || fail "an unknown option is not named"
QT_QPA_PLATFORM=offscreen "$program" stray 2> /dev/null && fail "a stray argument was accepted"

# starts in $2, with the environment after it, and is closed by a termination signal
play_and_close() {
    start_folder=$1
    shift
    (cd "$start_folder" && exec env "$@" QT_QPA_PLATFORM=offscreen "$program" --data-folder) &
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
echo "--version, --help and wrong options answered; --data-folder keeps the files in the private data folder"
