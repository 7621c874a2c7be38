#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a Double game by keys against the computer, seated at Good on the second line of the
new-game dialog, and checks that Orca speaks each of the computer's steps and the turn passing
back, from its debug log.
Usage: orca_computer.py ORCA_LOG GAME_PID  (as orca_game.py)"""

import re
import sys
import time

import orca_game as orca

ROWS = ["Ones", "Twos", "Threes", "Fours"]


def main():
    orca.expect(r"Hall of Fame panel", "the game's window and board", 40)
    orca.say("a Double game against the computer")
    orca.step(["alt+g"], r"New", "the Game menu at its first item")
    orca.step(["n"], r"New Game", "the new-game dialog")
    orca.run("xdotool", "type", "--delay", "120", "Ann")
    orca.step(["Tab"], r"Player 2 name", "the second name's field")
    orca.run("xdotool", "type", "--delay", "120", "Hal")
    orca.step(["Tab", "Tab", "Tab"], r"Triple", "the playing mode")
    orca.step(["Up"], r"Double", "Double chosen")
    orca.step(["alt+2"], r"Player 2 plays as", "the second line's player")
    # Orca says nothing of the new choice of a box it is on: the computer's steps below tell it
    time.sleep(0.7)
    orca.run("xdotool", "key", "--delay", "300", "Down", "Down")
    first = orca.step(["Return"], r"(Ann|Hal)'s turn, round 1 of 26", "the first turn")
    person, computer = "Ann", "Hal"
    # the seats are drawn: when the computer plays first, its turn is heard to the end first
    computer_first = first.startswith(computer)
    if computer_first:
        orca.hear_all([r"%s ends the turn\. %s's turn, round 1 of 26" % (computer, person)],
                      "the computer's first turn passing to the person", seconds=60)
    held = False
    for turn, row in enumerate(ROWS):
        computer_round = turn + 2 if computer_first else turn + 1
        # the cursor leaves the board while the computer plays: each turn's first Down shows it at Ones.
        # The turn passing is told with the computer's first throw; a reader busy with the End Turn
        # key may pass over that notice, and then the computer's own steps show the turn passed.
        orca.play_turn(turn + 1, row, passing=r"%s's turn, round %d of 26|%s (holds|frees) die"
                       % (computer, computer_round, computer))
        patterns = [r"%s enters \d+ in \w[\w ]*, column \d\." % computer,
                    r"%s ends the turn\. %s's turn, round %d of 26" % (computer, person, turn + 2)]
        orca.hear_all(patterns, "the computer's entry and the turn passing back", seconds=60)
        held = held or any(re.search(r"%s (holds|frees) die \d, \w+\." % computer, line) for line in orca.heard())
        if held and turn >= 1:
            break
    if not held:
        orca.fail("the computer's held dice were never heard")
    orca.alive()
    print("Orca check of the computer's turns: all good")
    return 0


if __name__ == "__main__":
    orca.log_path = sys.argv[1]
    orca.game_pid = int(sys.argv[2])
    sys.exit(main())
