#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on Weston with Qt's own Wayland platform, driven as a person drives it: Weston
# runs on a virtual X server, whose pointer and keys (from xdotool) reach the game through
# Weston's seat, so a click on a caption's maximise button goes through Qt's own caption and
# Weston's keys maximise the active window. A new game by keys, a throw, the help, the
# new-game dialog, a maximise of every window and its restore, and a close that asks
# "Save the Game?": the game must live through all of them and store the game at Yes.
#   wayland_session.py ZANDREL SCREENSHOT_FOLDER
import os
import shutil
import subprocess
import sys
import tempfile
import time

program, shots = os.path.abspath(sys.argv[1]), sys.argv[2]
WIDTH, HEIGHT = 1024, 768
# Qt's caption and the windows' own background
GREY = bytes([239, 239, 239])
DEADLINE = 20
GAME_IMAGE_SIZE = 458

stage = tempfile.mkdtemp()
started = []


def fail(message):
    print(message)
    sys.exit(1)


def start(command, **kwargs):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
    started.append(process)
    return process


def wait_for(what, check):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        if game.poll() is not None:
            fail(f"the game ended with status {game.returncode} while waiting for {what}; it said:\n"
                 + open(os.path.join(stage, "game.log")).read())
        time.sleep(0.2)
    shot("failure")
    fail(f"waited {DEADLINE} s in vain for {what} (the screen is in {shots}/wayland-failure.png)")


def grab():
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                         check=True, env=x_env).stdout
    header = ppm.split(b"\n", 3)
    width, height = map(int, header[1].split())
    return width, height, header[3]


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(shots, f"wayland-{name}.png")], env=x_env)


def windows():
    """Each window's top edge (left, top, right) and whether it has Qt's caption, top first."""
    width, height, pixels = grab()

    def at(x, y):
        return pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]

    found = []
    for y in range(0, height - 20):
        x = 0
        while x < WIDTH:
            if at(x, y) != GREY:
                x += 1
                continue
            left = x
            while x < WIDTH and at(x, y) == GREY:
                x += 1
            right = x - 1
            # the row above lies outside the window
            if right - left < 120 or y > 0 and any(at(p, y - 1) == GREY for p in (left, (left + right) // 2, right)):
                continue
            # four rows of the same width: a caption's or a window's top, not a strip inside one
            if any(at(left, y + d) != GREY or at(right, y + d) != GREY for d in range(1, 4)):
                continue
            # a caption's corners are rounded: its full width shows a few rows down
            while left > 0 and at(left - 1, y + 3) == GREY:
                left -= 1
            while right < WIDTH - 1 and at(right + 1, y + 3) == GREY:
                right += 1
            # the middle of the close button's cross, dark in an active caption, grey in another
            close = at(right - 16, y + 15)
            found.append((left, y, right, sum(abs(a - b) for a, b in zip(close, GREY)) > 60))
    return found


def board(caption):
    left, top, right = caption
    width, height, pixels = grab()
    return b"".join(pixels[(y * width + left) * 3:(y * width + right) * 3] for y in range(top + 60, top + 420))


def captions():
    return [w[:3] for w in windows() if w[3]]


def maximise_button(caption):
    left, top, right = caption
    return right - 39, top + 15


def close_button(caption):
    left, top, right = caption
    return right - 16, top + 15


def click(point):
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.2", "click", "1"],
                   env=x_env, check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], env=x_env, check=True)


def maximised(edge):
    return edge[0] <= 0 and edge[2] >= WIDTH - 1 and edge[1] <= 1


def new_caption(before):
    return lambda: next((c for c in captions() if c not in before), None)


def maximise_and_restore(name, caption, others):
    """The caption's maximise button, then its restore: the window fills the screen and comes back."""
    click(maximise_button(caption))
    full = wait_for(f"the {name} maximised", lambda: next((c for c in captions() if maximised(c)), None))
    shot(f"{name}-maximised")
    click(maximise_button(full))
    back = wait_for(f"the {name} restored", lambda: next(
        (c for c in captions() if c not in others and c[2] - c[0] == caption[2] - caption[0]), None))
    return back


try:
    x_display = os.path.join(stage, "display")
    with open(x_display, "w") as out:
        start(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
              pass_fds=(out.fileno(),))
    end = time.monotonic() + DEADLINE
    while not open(x_display).read().strip() and time.monotonic() < end:
        time.sleep(0.1)
    number = open(x_display).read().strip()
    if not number:
        fail("the virtual X server did not start")
    x_env = dict(os.environ, DISPLAY=f":{number}")

    runtime = os.path.join(stage, "runtime")
    os.mkdir(runtime, 0o700)
    # a plain desktop: no panel, whose launchers a stray click would start, no keyboard on
    # the screen, and one colour behind
    with open(os.path.join(stage, "weston.ini"), "w") as ini:
        ini.write("[shell]\npanel-position=none\nbackground-color=0xff305070\n[input-method]\npath=\n")
    start(["weston", "--backend=x11-backend.so", f"--width={WIDTH}", f"--height={HEIGHT}", "--socket=wayland-game",
           "--idle-time=0", f"--config={stage}/weston.ini", f"--log={stage}/weston.log"],
          env=dict(x_env, XDG_RUNTIME_DIR=runtime))
    end = time.monotonic() + DEADLINE
    while not os.path.exists(os.path.join(runtime, "wayland-game")) and time.monotonic() < end:
        time.sleep(0.1)
    if not os.path.exists(os.path.join(runtime, "wayland-game")):
        fail("Weston did not start:\n" + open(f"{stage}/weston.log").read())

    folder = os.path.join(stage, "play")
    os.mkdir(folder)
    game_env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    game_env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-game", XDG_RUNTIME_DIR=runtime,
                    XDG_CONFIG_HOME=os.path.join(stage, "config"))
    # Qt 6.4's Wayland plugin leaves its seat's keyboard state and some of its own to the
    # end of the process; the leaks of our own code are looked for in every other test
    game_env["ASAN_OPTIONS"] = game_env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    with open(os.path.join(stage, "game.log"), "w") as log:
        game = subprocess.Popen([program], cwd=folder, env=game_env, stdout=log, stderr=log)
    started.append(game)

    frame = wait_for("frame", lambda: next(iter(captions()), None))
    shot("hall-of-fame")

    # a new game by keys: the Game menu, New, a name and Return
    keys("alt+g", "n")
    dialog = wait_for("new-game dialog", new_caption([frame]))
    shot("dialog")
    dialog = maximise_and_restore("dialog", dialog, [frame])
    subprocess.run(["xdotool", "type", "--delay", "80", "Ann"], env=x_env, check=True)
    keys("Return")
    wait_for("the dialog closed", lambda: captions() == [frame] or None)
    # the throw: the board changes under the caption
    before = board(frame)
    # Weston hands the keyboard back to the frame a moment after the dialog has gone
    time.sleep(1)
    keys("r")
    wait_for("the dice thrown", lambda: board(frame) != before or None)
    time.sleep(1.5)
    shot("board")

    keys("F1")
    help_caption = wait_for("help window", new_caption([frame]))
    shot("help")
    help_caption = maximise_and_restore("help", help_caption, [frame])
    click(close_button(help_caption))
    wait_for("the help closed", lambda: captions() == [frame] or None)

    # the frame by its caption's button and by Weston's own keys, maximised and full screen
    frame = maximise_and_restore("frame", frame, [])
    keys("super+shift+m")
    wait_for("the frame maximised by Weston's keys", lambda: next((c for c in captions() if maximised(c)), None))
    keys("super+shift+m")
    wait_for("the frame restored by Weston's keys", lambda: frame in captions() or None)
    keys("super+shift+f")
    wait_for("the frame full screen", lambda: not captions() or None)
    keys("super+shift+f")
    frame = wait_for("the frame back from full screen", lambda: next(
        (c for c in captions() if c[2] - c[0] == frame[2] - frame[0]), None))
    shot("board-after-maximise")

    # the close asks, and the question too is maximised by Weston's keys
    click(close_button(frame))
    question = wait_for("the closing question", lambda: next(
        (w for w in windows() if not w[3] and w[2] - w[0] < frame[2] - frame[0]), None))
    shot("question")
    keys("super+shift+m")
    wait_for("the question maximised", lambda: next((w for w in windows() if not w[3] and maximised(w)), None))
    shot("question-maximised")
    keys("y")
    try:
        status = game.wait(DEADLINE)
    except subprocess.TimeoutExpired:
        shot("failure")
        fail("the game did not end after Yes")
    if status != 0:
        fail(f"the game ended with status {status}:\n" + open(os.path.join(stage, "game.log")).read())
    saved = os.path.join(folder, "Zandrel.sav")
    if not os.path.exists(saved) or os.path.getsize(saved) != GAME_IMAGE_SIZE:
        fail("Yes to \"Save the Game?\" did not store the game")
    if b"Ann" not in open(saved, "rb").read():
        fail("the stored game is not Ann's")
    print(f"on Weston: new game, throw, help, dialog, every window maximised and restored, the closing question "
          f"answered Yes and the game stored; screenshots in {shots}/wayland-*.png")
finally:
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
    shutil.rmtree(stage, ignore_errors=True)
