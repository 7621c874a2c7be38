# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that end the game with a termination signal.
# Waits until process $1 catches SIGTERM, so that the signal sent next reaches the
# game's own handler instead of ending it while it is still starting (a loaded
# machine can take longer than any fixed pause).
await_term_handler() {
    for _ in $(seq 200); do
        caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2> /dev/null)
        # the low 32 bits hold SIGTERM's bit and stay within the shell's arithmetic
        low=${caught#????????}
        [ -n "$low" ] && [ $((0x$low & 0x4000)) -ne 0 ] && return 0
        sleep 0.05
    done
    echo "process $1 never began to catch SIGTERM"
    return 1
}
