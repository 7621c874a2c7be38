#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game by keys as a blind player does, and checks what Orca spoke, from the
SPEECH OUTPUT lines of its debug log. Each step waits for what it should hear for a few
seconds at most, and fails with what it last heard.
Usage: orca_game.py ORCA_LOG GAME_PID  (DISPLAY and the game's session bus in the environment)
       orca_game.py --hall-of-fame FILE  (writes the hall of fame the game is to start with)"""

import os
import re
import struct
import subprocess
import sys
import time

# Every mode's places low enough for any finished game to earn one: Chance alone scores 5.
HALL_OF_FAME_NAME = "Kim"
HALL_OF_FAME_SCORES = list(range(10, 0, -1))
MODES = 3

log_path = None
game_pid = None
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{'established'.*)?$")
# Say All speaks through a road of its own, which the log tells in lines of their own
SAID_ALL = re.compile(r"DEFAULT SAY ALL: \[([^]]*)\] '(.*)")
seen = 0  # the lines heard before the step under way


def heard(spoken=SPOKEN):
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            return [m.group(m.lastindex) if spoken is SPOKEN else m.group(1) + ": " + m.group(2)
                    for m in map(spoken.search, log) if m]
    except FileNotFoundError:
        return []


def fail(what):
    print("FAILED: " + what)
    print("last heard:")
    for line in heard()[-25:]:
        print("  " + line)
    sys.exit(1)


def run(*command, seconds=10):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=seconds, check=True).stdout
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        fail("%s: %s" % (" ".join(command), error))


def keys(*names):
    run("xdotool", "key", "--delay", "150", *names)


def expect(pattern, what, seconds=20):
    """waits for a line heard since the last step that matches pattern; returns it"""
    global seen
    wanted = re.compile(pattern)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        lines = heard()
        for i in range(seen, len(lines)):
            if wanted.search(lines[i]):
                seen = i + 1
                return lines[i]
        time.sleep(0.2)
    fail("waited %d s to hear %s (/%s/)" % (seconds, what, pattern))


def hear_all(patterns, what, stale=None, seconds=20):
    """waits until each pattern has matched a line heard since the last step, in any order, and not
    what is stale; prints all it heard"""
    global seen
    wanted = [re.compile(pattern) for pattern in patterns]
    end = time.monotonic() + seconds
    while True:
        lines = heard()[seen:]
        found = [next((i for i, line in enumerate(lines) if pattern.search(line)), None) for pattern in wanted]
        if None not in found:
            break
        if time.monotonic() > end:
            fail("waited %d s to hear %s (/%s/)" % (seconds, what, "/, /".join(
                pattern.pattern for pattern, i in zip(wanted, found) if i is None)))
        time.sleep(0.2)
    for spoken in lines[:max(found) + 1]:
        print("  heard: " + spoken)
        if stale and re.search(stale, spoken):
            fail("heard %r on the way to %s" % (spoken, what))
    seen += max(found) + 1


def mark():
    global seen
    seen = len(heard())


def say(what):
    print("--- " + what)


def step(keys_pressed, pattern, what, seconds=20, stale=None):
    """presses keys and waits to hear what they should make Orca say, and not what is stale;
    prints all it said"""
    # a person's pace: the window manager has settled the windows' activation meanwhile
    time.sleep(0.7)
    mark()
    before = seen
    keys(*keys_pressed)
    line = expect(pattern, what, seconds)
    for spoken in heard()[before:seen]:
        print("  heard: " + spoken)
        if stale and re.search(stale, spoken):
            fail("heard %r on the way to %s" % (spoken, what))
    return line


def alive():
    """the game answers the window system at once: it is not stuck in a loop"""
    run("xdotool", "search", "--pid", str(game_pid), seconds=5)
    with open("/proc/%d/stat" % game_pid) as stat:
        if stat.read().split()[2] not in "RSD":
            fail("the game is not running")


def boundary_queries():
    """asks every text field of the open dialog for every piece around every offset over AT-SPI"""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    app = next(desktop.getChildAtIndex(i) for i in range(desktop.childCount)
               if desktop.getChildAtIndex(i) is not None and desktop.getChildAtIndex(i).name == "Zandrel")
    fields = []

    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                if child.getRoleName() == "text":
                    fields.append(child)
                walk(child)
    walk(app)
    kinds = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
             pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
             pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
    slowest = 0
    asked = 0
    for field in fields:
        text = field.queryText()
        for offset in range(-1, text.characterCount + 2):
            for kind in kinds:
                for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                    began = time.monotonic()
                    try:
                        ask(offset, kind)
                    except Exception as error:
                        fail("%s(%d, %d) on %s (%r) went unanswered: %s" %
                             (ask.__name__, offset, kind, field.name, text.getText(0, -1), error))
                    slowest = max(slowest, time.monotonic() - began)
                    asked += 1
    print("  %d boundary questions on %d fields (%s), the slowest answered in %.3f s" %
          (asked, len(fields), ", ".join("%s=%r" % (f.name, f.queryText().getText(0, -1)) for f in fields), slowest))
    if len(fields) < 4 or slowest > 1:
        fail("every name field answers every boundary question at once")


def play_turn(downs, entered, passing=r"turn, round \d+ of"):
    """a throw, the cursor down to an empty box, the entry and End Turn"""
    step(["space"], r"Dice: .*Throw 1 of 3", "the dice after the throw")
    if downs:
        step(["Down"] * downs, r"%s, column 1" % entered, "the cursor on " + entered)
    step(["Return"], r"%s, column 1: \d+\. GRAND TOTAL: \d+" % entered, "the entry in " + entered)
    return step(["e"], passing, "the turn passing")


def write_hall_of_fame(path):
    """the stored table: each place its score, two bytes least significant first, and its name in
    eleven bytes ending in zeros"""
    with open(path, "wb") as table:
        for _ in range(MODES):
            for score in HALL_OF_FAME_SCORES:
                table.write(struct.pack("<h11s", score, HALL_OF_FAME_NAME.encode()))


def place_earned(score):
    """the Single place a total takes in the table written: ties go to the newer score"""
    return 1 + sum(1 for old in HALL_OF_FAME_SCORES if old > score)


def main():
    expect(r"Hall of Fame panel", "the game's window and board", 40)
    # the table written before the start, read as it was written
    expect(r"Single, place 1: %s, %d\b" % (HALL_OF_FAME_NAME, HALL_OF_FAME_SCORES[0]),
           "a hall-of-fame place with name and score")

    say("a two-player Double game")
    step(["alt+g"], r"New", "the Game menu at its first item")
    step(["n"], r"New Game", "the new-game dialog")
    mark()
    run("xdotool", "type", "--delay", "120", "Al Bo Cy")
    # on a loaded machine the screen reader may hear of the caret before the key that moved it,
    # and then say nothing of that move: what counts is that it goes on hearing the field at once
    step(["ctrl+Left"], r"^(Cy|Bo|Al)$", "the word the caret moved to")
    step(["ctrl+Left"], r"^(Bo|Al)$", "the word before it")
    alive()
    boundary_queries()
    alive()
    step(["ctrl+a", "BackSpace"], r".", "the name removed")
    run("xdotool", "type", "--delay", "120", "Ann")
    step(["Tab"], r"Player 2 name", "the second name's field")
    run("xdotool", "type", "--delay", "120", "Bea")
    step(["Tab", "Tab", "Tab"], r"Triple", "the playing mode")
    step(["Up"], r"Double", "Double chosen")
    first = step(["Return"], r"(Ann|Bea)'s turn, round 1 of 26", "the first turn")
    player = re.search(r"(Ann|Bea)'s turn", first).group(1)
    other = "Bea" if player == "Ann" else "Ann"
    step(["e"], r"Throw the dice first", "End Turn refused before a throw")
    step(["space"], r"Dice: \w+, \w+, \w+, \w+, \w+\. Throw 1 of 3\. Best: ", "the dice after the throw")
    step(["1"], r"Die 1 held, \w+", "a hold")
    step(["1"], r"Die 1 free, \w+", "the hold let go")
    step(["space"], r"Dice: .*Throw 2 of 3", "the dice after the second throw")
    step(["Return"], r"Ones, column 1 push button", "the box cursor")
    step(["Return"], r"Ones, column 1: \d+\. GRAND TOTAL: \d+", "a tentative entry and its score")
    step(["e"], r"%s's turn, round 1 of 26" % other, "the turn passing to " + other)
    step(["space"], r"Dice: .*Throw 1 of 3", "the dice of the second player's throw")
    step(["Down"], r"Twos, column 1", "the cursor on Twos")
    step(["Return"], r"Twos, column 1: \d+\. GRAND TOTAL: \d+", "the second player's entry")
    step(["e"], r"%s's turn, round 2 of 26" % player, "the turn passing back")

    say("the scores asked for, and a message box")
    step(["alt+g", "h"], r"^Scores dialog", "the scores")
    expect(r"(Ann|Bea): \d+, (Ann|Bea): \d+", "the scores with names and totals")
    step(["Return"], r"%s's turn|Board panel" % player, "the board again")
    step(["alt+f", "c"], r"Clear the High Scores\?", "the question")
    step(["n"], r"%s's turn|Board panel" % player, "the board again")
    step(["alt+h", "a"], r"About", "the About box")
    step(["Return"], r"Board panel", "the board again")
    step(["F10"], r"^(Game|New)", "the menu bar by F10")
    step(["Escape"], r"Board panel", "the board again, the menu closed")
    step(["space", "Down"], r"The dice are rolling", "keys of play reach the board, the cursor refused while the dice roll")
    expect(r"Dice: .*Throw 1 of 3", "the dice after the throw")

    say("a whole Single game to its final scores and the hall of fame")
    step(["alt+g", "n"], r"New Game", "the new-game dialog")
    step(["Tab"], r"Player 2 name", "the second name's field")
    step(["ctrl+a", "BackSpace"], r".", "the second name removed")
    step(["Tab", "Tab", "Tab", "Up"], r"Single", "Single chosen")
    step(["Return"], r"Ann's turn, round 1 of 13", "the first turn of the new game", stale=r"of 26")
    rows = ["Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "3 of a Kind", "4 of a Kind", "Full House",
            "Small Straight", "Large Straight", "5 of a Kind", "Chance"]
    # the cursor stays where the one player left it: one row further down each turn
    for turn, row in enumerate(rows[:-1]):
        play_turn(min(turn, 1), re.escape(row))
    play_turn(1, rows[-1], r"^Final Scores dialog")
    final = expect(r"^Ann: (\d+)\.", "the final score with its name")
    print("  heard: " + final)
    score = int(re.match(r"Ann: (\d+)", final).group(1))
    place = place_earned(score)
    # the hall of fame read as it takes the focus, every place with its name and score, the old
    # entries one place down, and told in the board's news with the place this game earned
    time.sleep(0.7)
    mark()
    keys("Return")
    entry = r"Single, place %d: Ann, %d, new" % (place, score)
    hear_all([r"^Hall of Fame panel", r"^(?!notification).*\b%s( |$)" % entry,
              r"\bSingle, place %d: %s, %d( |$)" % (place + 1, HALL_OF_FAME_NAME, HALL_OF_FAME_SCORES[place - 1]),
              r"^notification Hall of Fame\. %s\.$" % entry],
             "the hall of fame and the new entry's place with its name and score",
             stale=r"%s, \d+, new" % HALL_OF_FAME_NAME)

    # last, as Say All may keep Orca busy for a while after it is stopped
    say("the help")
    step(["F1"], r"Zandrel Help.*document", "the help window and its text as a document")
    step(["Down"], r"Contents: A turn", "a line of the help")
    step(["Tab"], r"^A turn", "the first link of the help")
    time.sleep(0.7)
    keys("KP_Add")
    end = time.monotonic() + 12
    while not any(line.startswith("document frame | Zandrel Help: One to four players") for line in heard(SAID_ALL)):
        if time.monotonic() > end:
            fail("Say All read the help")
        time.sleep(0.2)
    for line in heard(SAID_ALL)[:3]:
        print("  said all: " + line)
    # Control stops the reading, as it stops any speech
    keys("Control_L")
    time.sleep(0.7)
    keys("Escape")
    end = time.monotonic() + 10
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zandrel Help$"], capture_output=True,
                         timeout=5).returncode == 0:
        if time.monotonic() > end:
            fail("Escape closes the help")
        time.sleep(0.2)
    print("  the help closed with Escape")
    alive()
    print("Orca check: all good")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--hall-of-fame":
        write_hall_of_fame(sys.argv[2])
        sys.exit(0)
    log_path = sys.argv[1]
    game_pid = int(sys.argv[2])
    sys.exit(main())
