#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game as a screen reader does, over the AT-SPI bus: starts a game
with keys, lists the board's tree, throws and enters a box with keys, and checks what
the tree says and which changes were announced. Prints the tree as it stands at each step.
Usage: atspi_tree.py  (DISPLAY and the session bus of the running game in the environment)"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FACES = {"one", "two", "three", "four", "five", "six"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def pump(seconds):
    """Lets the bus deliver events for that long."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(find, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.2)
    print("FAILED: waited in vain for " + what)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Zandrel":
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def board(app):
    for node in descendants(app):
        if node.getRoleName() == "panel" and node.name in ("Board", "Hall of Fame"):
            return node
    return None


def items(panel):
    """name to (role, description) of the board's children, but for the news"""
    return {child.name: (child.getRoleName(), child.description) for child in
            (panel.getChildAtIndex(i) for i in range(panel.childCount))
            if child is not None and child.getRoleName() != "notification"}


def show(title, panel):
    print("--- " + title + ": " + panel.name + (" (" + panel.description + ")" if panel.description else ""))
    for name, (role, description) in items(panel).items():
        print("  %-12s %-28s %s" % (role, name, description))


def run(*command, seconds=15):
    """an outside program, given a deadline: a window that never shows fails the check, not hangs it"""
    try:
        return subprocess.run(command, capture_output=True, text=True, check=True, timeout=seconds).stdout
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FAILED: %s: %s" % (" ".join(command), error))
        sys.exit(1)


def focus_newest_window():
    windows = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^(Zandrel|New Game)$").split()
    run("xdotool", "windowfocus", "--sync", windows[-1])


def keys(*names):
    run("xdotool", "key", "--delay", "100", *names)


def main():
    app = wait_for(application, "the game on the accessibility bus")
    panel = wait_for(lambda: board(app), "the board")
    check(panel.name == "Hall of Fame", "the program starts on the hall of fame")
    show("at start", panel)
    check(len(items(panel)) == 30, "the hall of fame has 30 places")

    told = []
    listener = lambda event: told.append((event.type, event.source.name if event.source else ""))
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description",
                                           "object:property-change:accessible-name", "object:state-changed:focused",
                                           "object:state-changed:showing")

    # Game > New by mnemonics, then Tab to the first name, as a keyboard player does. A loaded
    # machine may open the menu after its key has gone, so a try that opens no dialog is made again.
    find_dialog = lambda: next((node for node in descendants(app) if node.getRoleName() == "dialog"), None)
    dialog = None
    for _ in range(5):
        focus_newest_window()
        keys("alt+g")
        pump(1)
        keys("n")
        end = time.monotonic() + 8
        while dialog is None and time.monotonic() < end:
            pump(0.3)
            dialog = find_dialog()
        if dialog is not None:
            break
        keys("Escape", "Escape")
    dialog = dialog or wait_for(find_dialog, "the new-game dialog")
    # the keys go to the dialog however late the window manager makes it active
    focus_newest_window()
    field = None
    for _ in range(10):
        pump(0.3)
        field = next((node for node in descendants(dialog) if node.getRoleName() == "text" and
                      node.getState().contains(pyatspi.STATE_FOCUSED)), None)
        if field is not None and field.name == "Player 1 name":
            break
        keys("Tab")
    check(field is not None and field.name == "Player 1 name", "Tab reaches the field \"Player 1 name\"")
    run("xdotool", "type", "--delay", "100", "Ann")
    wait_for(lambda: field.queryText().getText(0, -1) == "Ann", "the name typed into \"Player 1 name\"")
    keys("Return")
    wait_for(lambda: panel.name == "Board", "the board of the new game")

    before = items(panel)
    show("new game", panel)
    check(panel.description == "Ann's turn, round 1 of 39", "the board tells whose turn it is")
    for die in range(1, 6):
        check(before.get("Die %d" % die) == ("check box", "six"), "die %d is a check box showing six" % die)
    check(before.get("Ones, column 1") == ("push button", "empty"), "\"Ones\" is an empty box")
    check(before.get("GRAND TOTAL: 0") == ("label", "0"), "the grand total is 0, in its name as well")
    check("1st Roll" in before and before["1st Roll"][0] == "push button", "the roll button is \"1st Roll\"")

    told.clear()
    keys("space")
    thrown = wait_for(lambda: "2nd Roll" in items(panel) and items(panel), "the throw to settle")
    pump(0.5)
    show("after the throw", panel)
    for die in range(1, 6):
        role, face = thrown.get("Die %d" % die, ("", ""))
        check(face in FACES, "die %d shows a face after the throw, not %r" % (die, face))
    possible = [name for name, (_, said) in thrown.items() if re.fullmatch(r"\d+ possible", said)]
    columns = len([name for name in thrown if name.startswith("Ones, column")])
    check(columns == 3, "the game has the dialog's mode, Triple")
    check(len(possible) == 13 * columns, "every box tells what it would score, not %d" % len(possible))
    announced = {name for kind, name in told if kind.endswith("accessible-description")}
    check({"Die %d" % d for d in range(1, 6)} <= announced, "every die's new face was announced")
    check("Ones, column 1" in announced, "the boxes' new scores were announced")
    check(any(kind.endswith("accessible-name") and name == "2nd Roll" for kind, name in told),
          "the roll button's new caption was announced")
    check(any(kind == "object:state-changed:showing" and name.startswith("Dice: ") for kind, name in told),
          "the news of the throw showed, with the dice")

    told.clear()
    keys("1")
    die = next(node for node in (panel.getChildAtIndex(i) for i in range(panel.childCount)) if node.name == "Die 1")
    wait_for(lambda: die.description.endswith(", held"), "die 1 to be held")
    check(die.getState().contains(pyatspi.STATE_CHECKED), "a held die is checked")
    pump(0.5)
    check(("object:property-change:accessible-description", "Die 1") in told, "the hold was announced")

    told.clear()
    ones = thrown["Ones, column 1"][1].split()[0]
    keys("Return", "Return")
    entered = wait_for(lambda: "End Turn" in items(panel) and items(panel), "the entry")
    pump(0.5)
    show("after Return enters the dice in \"Ones\"", panel)
    check(entered["Ones, column 1"][1] == "tentative " + ones, "\"Ones\" holds the tentative " + ones)
    check(("object:property-change:accessible-description", "Ones, column 1") in told, "the entry was announced")

    box = next(node for node in (panel.getChildAtIndex(i) for i in range(panel.childCount))
               if node.name == "Ones, column 1")
    check(box.getState().contains(pyatspi.STATE_FOCUSED), "the box under the cursor has the focus")
    told.clear()
    keys("Down")
    wait_for(lambda: ("object:state-changed:focused", "Twos, column 1") in told, "the focus to follow the cursor")

    told.clear()
    keys("e")
    wait_for(lambda: "End Turn" not in items(panel) and "1st Roll" in items(panel), "the next turn")
    pump(0.5)
    after = items(panel)
    check(after["Ones, column 1"][1] == "entered " + ones, "\"Ones\" holds " + ones + " for good")
    check(("object:property-change:accessible-description", "Board") in told, "the next turn was announced")
    check(panel.description == "Ann's turn, round 2 of 39", "the board tells the next round")
    show("the next turn", panel)

    print("AT-SPI check: " + ("all good" if not failures else "%d failed" % len(failures)))
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
