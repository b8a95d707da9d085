"""What the tests of the Windows program under Wine share: their command line
and the starter that runs the program through Wine, the replay tool's
pictures, message boxes answered, and the program closed and its exit code
checked."""

import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "support"))
# The desktop window test's points and pictures, which the Windows program shares.
sys.path.insert(0, os.path.join(here, "..", "..", "sdl", "desktop"))
import game_window_test as game  # noqa: E402
from xharness import IMAGE_HEIGHT, IMAGE_WIDTH, HarnessError, check, close_to, read_png, run_checks, wait_until  # noqa: E402


def main(doc, scenarios_for, **run_options):
    """The test's main: `wine_*_test.py TOLVANE_EXE TOLVANE_REPLAY`.
    scenarios_for(program, replay, workdir) gives the scenarios to run in the
    X server, where program is a starter that runs the Windows program under
    Wine, passing its arguments and exit code on (the desktop scenarios take
    one program to run)."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    exe, replay = (os.path.abspath(arg) for arg in sys.argv[1:])
    if not os.access(replay, os.X_OK):
        print("skipped: %s is missing (build it: cmake --build --preset default --target tolvane-replay)" % replay)
        return 77
    with tempfile.TemporaryDirectory() as workdir:
        program = os.path.join(workdir, "tolvane")
        with open(program, "w") as f:
            f.write('#!/bin/sh\nexec wine "%s" "$@"\n' % exe)
        os.chmod(program, 0o755)
        return run_checks(scenarios_for(program, replay, workdir), **run_options)


def same_picture(a, b):
    return len(a) == len(b) and all(close_to(p, q) for ra, rb in zip(a, b) for p, q in zip(ra, rb))


def replayed_picture(replay, script, workdir, name, seed=None):
    """tolvane-replay's picture of the script, with the seed if one is given."""
    png = os.path.join(workdir, name + ".png")
    seeded = [] if seed is None else ["--seed", str(seed)]
    subprocess.run([replay] + seeded + ["--script", script, "--png", png], check=True)
    return read_png(png)


def replayed_taps(replay, taps, workdir, seed):
    """tolvane-replay's picture after these taps, from that seed."""
    script = os.path.join(workdir, "taps.txt")
    with open(script, "w") as f:
        f.write("".join("tap %d %d\n" % tap for tap in taps))
    return replayed_picture(replay, script, workdir, "taps", seed)


def close_game(x, window, started, what):
    """Closes the window as its close box does; the program ends with 0."""
    x.close(window)
    code = started.wait_exit()
    check(code == 0, "%s ends with 0 (got %s)" % (what, code))


def answer_message_box(x, program, arguments, expected_code, what):
    """Starts the program with the arguments, waits for its message box,
    closes it and checks the exit code. The windows of the program
    before it must be gone first: the X server may give the new program's
    windows the same ids."""
    wait_until(lambda: not x.windows(game.TITLE), "the windows of the program before to go")
    started = x.start([program] + arguments)
    sizes = []

    def box_answered():
        for box in x.windows(game.TITLE, visible=True):
            try:
                sizes.append(x.geometry(box)[2:])
                x.close(box)  # the window manager's close: a box with only OK answers OK
            except HarnessError:
                continue  # gone meanwhile
        return sizes and not started.running()
    wait_until(box_answered, "a message box for %s, answered" % what, interval=0.5)
    check(any(size != (IMAGE_WIDTH, IMAGE_HEIGHT) for size in sizes),
          "%s shows a message box (%s), not the game" % (what, "x".join(map(str, sizes[0]))))
    code = started.wait_exit()
    check(code == expected_code, "%s exits %d once the box is closed (got %s)" % (what, expected_code, code))
