#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game in an empty folder, ends it with a termination signal, and checks
# that the closing wrote the first-run files and no saved game.
set -u
program=$1
. "$(dirname "$0")/../support/await_term_handler.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
await_term_handler "$pid" || exit 1
kill -s TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }
[ "$(wc -c < Zandrel.dat)" -eq 46 ] || { echo "Zandrel.dat is not 46 bytes"; exit 1; }
[ "$(wc -c < Zandrel.hs)" -eq 390 ] || { echo "Zandrel.hs is not 390 bytes"; exit 1; }
[ ! -e Zandrel.sav ] || { echo "a saved game was written"; exit 1; }
[ "$(od -An -tx1 -j44 -N2 Zandrel.dat | tr -d ' ')" = "0300" ] || { echo "the mode is not 3"; exit 1; }
echo "closed by SIGTERM: Zandrel.dat and Zandrel.hs written, no saved game"
