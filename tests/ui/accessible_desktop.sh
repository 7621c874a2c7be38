# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the screen-reader tests: starts a virtual X server, a window manager that makes
# each new window the active one as on a desktop, and the accessibility bus, each added to
# the caller's pids for its cleanup. Needs $stage, a folder of the caller's, and a session
# bus of its own; exits when one of them does not come up in time.
start_accessible_desktop() {
    exec 3> "$stage/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 50); do [ -s "$stage/display" ] && break; sleep 0.1; done
    [ -s "$stage/display" ] || { echo "the virtual X server did not start" >&2; exit 1; }
    export DISPLAY=:$(cat "$stage/display")
    openbox > /dev/null 2>&1 &
    pids+=($!)

    # the accessibility bus first, so that the game finds it when it starts; until the launcher
    # holds its name, a question would start a second one through the session bus
    /usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2> /dev/null | grep -q "boolean true" && return 0
        sleep 0.1
    done
    echo "the accessibility bus did not start" >&2
    exit 1
}
