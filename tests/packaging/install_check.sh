#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and takes it away again as README says, which
# must leave the prefix as it was, whatever was installed since. Installs the build into a
# temporary staging root and checks what a desktop finds
# there: the expected files, a valid menu entry and metadata, clean manual pages, and
# programs that run from their installed place. Started from a shell the game keeps its files
# in the current folder; started by the menu entry's command under a virtual X server it
# opens its installed help, keeps its files in the data folder, and writes them when a
# termination signal closes it.
set -u
cmake=$1
build=$2
expected=$3
. "$(dirname "$0")/../support/await_term_handler.sh"
app_id=org.zandrel.zandrel
stage=$(mktemp -d)
xserver=
cleanup() {
    [ -z "$xserver" ] || kill "$xserver" 2> /dev/null
    rm -rf "$stage"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
root=$stage/root
usr=$root/usr

# A prefix as Debian's /usr/local is, with a file of someone else's in a folder the install uses.
scratch=$stage/local
mkdir -p "$scratch/games" "$scratch/share/man" "$scratch/share/applications" "$scratch/lib"
echo "someone else's" > "$scratch/share/applications/other.desktop"
listing() { (cd "$1" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }
listing "$scratch" > "$stage/before"
"$cmake" --install "$build" --prefix "$scratch" > /dev/null || fail "the install from the source failed"
[ -x "$scratch/games/zandrel" ] || fail "the install from the source did not put the game in $scratch/games"

# the install into the staging root rewrites the build's own manifest, as a package would
DESTDIR=$root "$cmake" --install "$build" --prefix /usr || fail "the install failed"
diff -u <(sort "$expected" - <<< $'share/zandrel/installed-files\nshare/zandrel/uninstall.cmake' | LC_ALL=C sort) \
    <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files are not the expected ones"

# README's uninstall of an install from the source
# (its prefix /usr/local is the scratch prefix here)
uninstall=$(sed -n 's|^sudo \(cmake -P /usr/local/[^ ]*\) .*# an install from the source.*|\1|p' "$(dirname "$0")/../../README.md")
[ -n "$uninstall" ] || fail "README gives no uninstall of an install from the source"
set -- $uninstall
"$cmake" "$2" "$scratch${3#/usr/local}" > "$stage/uninstall.log" || fail "the uninstall failed: $(cat "$stage/uninstall.log")"
diff -u "$stage/before" <(listing "$scratch") || fail "the uninstall left the prefix otherwise than it was before the install"
echo "installed from the source into $scratch and uninstalled as README says: $(grep -c removed "$stage/uninstall.log") files and folders removed, the prefix as it was"
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "the menu entry is not valid"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata is not valid"
for manual in zandrel zandrel-advisor; do
    MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man6/$manual.6.gz" 2> "$stage/man.log" > /dev/null ||
        fail "the manual page of $manual cannot be shown"
    [ ! -s "$stage/man.log" ] || fail "the manual page of $manual has faults: $(cat "$stage/man.log")"
done

# the advisor from its installed place: a few games of the greedy player give two figures
figures=$("$usr/games/zandrel-advisor" simulate --mode 1 --games 3 --seed 7 --player greedy) ||
    fail "the installed advisor failed"
[[ "$figures" =~ ^[0-9]+\.[0-9]{4}$'\n'[0-9]+\.[0-9]{4}$ ]] || fail "the installed advisor printed '$figures'"

check_files() {
    [ "$(wc -c < "$1/Zandrel.dat")" -eq 46 ] || fail "Zandrel.dat was not written in $1"
    [ "$(wc -c < "$1/Zandrel.hs")" -eq 390 ] || fail "Zandrel.hs was not written in $1"
}
# Waits up to $2 tenths of a second (ten seconds when not given) for a shown window of
# that name, by polling: one long search fails outright when a menu's window closes while
# it looks through the windows.
window_named() {
    for _ in $(seq "${2:-100}"); do
        xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1 | grep . && return
        sleep 0.1
    done
    return 1
}
close_by_signal() {
    kill -s TERM "$1"
    wait "$1" || fail "the game ended with status $?"
}

# from a shell, on the offscreen platform: the files go to the current folder
mkdir "$stage/shell"
(cd "$stage/shell" && QT_QPA_PLATFORM=offscreen exec "$usr/games/zandrel") &
game=$!
await_term_handler "$game" || fail "the game did not start"
close_by_signal "$game"
check_files "$stage/shell"
echo "started from a shell: $(ls "$stage/shell" | tr '\n' ' ')in the current folder"

# from the menu entry, on a virtual X server
command=$(sed -n 's/^Exec=//p' "$usr/share/applications/$app_id.desktop")
case $command in *%*) fail "the entry's command has field codes the test does not fill in" ;; esac
# Other checkouts' tests and sessions run virtual servers on this machine too: a random
# display far from theirs, another while it is taken, keeps this one's socket its own.
# Without -noreset the server starts afresh whenever its last client leaves, and a
# client connecting meanwhile is turned away.
for _ in $(seq 20); do
    display=$((RANDOM % 5000 + 1000))
    [ ! -e "/tmp/.X$display-lock" ] || continue
    export DISPLAY=:$display
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    xserver=$!
    for _ in $(seq 50); do
        kill -0 "$xserver" 2> /dev/null || break
        xdotool getdisplaygeometry > /dev/null 2>&1 && kill -0 "$xserver" 2> /dev/null && break 2
        sleep 0.1
    done
    kill "$xserver" 2> /dev/null
    xserver=
done
[ -n "$xserver" ] || fail "the virtual X server did not start"
mkdir "$stage/desktop" "$stage/data"
# the tracer lets the test see which help file is read; leak checking cannot run traced
(cd "$stage/desktop" && PATH="$usr/games:$PATH" XDG_DATA_HOME="$stage/data" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS=detect_leaks=0 exec strace -D -f -qq -e trace=openat -o "$stage/trace" $command) &
game=$!
frame=$(window_named Zandrel) || fail "the game's window did not appear"
# Help > Help: open the first menu with a click, step right to the last one, take its first item.
# A loaded machine may open the menu after the keys have gone, so a try that shows no
# help shuts whatever menu it opened and tries again.
help_opened=
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$frame" mousemove --window "$frame" 20 10 click 1 sleep 1 key Right Right Return
    if window_named 'Zandrel Help' 50 > /dev/null; then
        help_opened=yes
        break
    fi
    xdotool key Escape Escape
done
[ -n "$help_opened" ] || fail "the help window did not open"
grep -q "openat(.*\"$usr/share/zandrel/Zandrel.hlp\", O_RDONLY" "$stage/trace" || fail "the installed help file was not read"
echo "started by the menu entry's command '$command': the help window shows $usr/share/zandrel/Zandrel.hlp"
close_by_signal "$game"
check_files "$stage/data/zandrel"
[ "$(stat -c %a "$stage/data/zandrel")" = 700 ] || fail "the data folder is not private"
[ -z "$(ls -A "$stage/desktop")" ] || fail "files were left in the folder it was started in"
echo "closed by SIGTERM: $(ls "$stage/data/zandrel" | tr '\n' ' ')in the data folder, nothing in the current folder"
