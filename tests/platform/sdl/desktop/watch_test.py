#!/usr/bin/env python3
"""tolvane --watch in the real window: a record (with a loss of the screen and
a restore in it) and its link are played in the window; paused and stepped
with Right to chosen positions, the window shows tolvane-replay's picture of
that many events, and its title says where the replay stands. The player's
clicks do nothing while watching, a second start only brings the window
forward, and Enter hands the game over: a click then plays on. With --record,
the record is the run up to the hand-over, then the player's own input; a
watch closed without a hand-over records the run up to there and the close.

Usage: watch_test.py TOLVANE_PROGRAM TOLVANE_REPLAY

The helpers here are shared with the Windows program's test under Wine.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import game_window_test as game  # noqa: E402
from xharness import HarnessError, check, close_to, read_png, run_checks, wait_until  # noqa: E402

# A short session on a level where none of its taps makes a line (the Windows
# record test's seed and taps): Start as a recorded down and up, taps on the
# board, another application taking the screen and the player coming back.
SEED = 5
RUN = ["down 50 250", "up 50 250", "tap 30 30", "tap 110 110", "killfocus", "restore", "tap 200 50"]
WATCH_TITLE = "^Tolvane: replay "
GAME_TITLE = "^Tolvane$"
PLAYER_TAP = (150, 90)


def expanded(events):
    """The lines a record of these events holds: a tap is its down and its up."""
    lines = []
    for event in events:
        words = event.split()
        if words[0] == "tap":
            lines += ["down %s %s" % tuple(words[1:]), "up %s %s" % tuple(words[1:])]
        else:
            lines.append(event)
    return lines


def write_run(path, events, seed=SEED):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# seed %d\n" % seed + "".join(event + "\n" for event in events))
    return path


def replayed(replay, events, workdir, name):
    """tolvane-replay's picture of the run's first events."""
    script = write_run(os.path.join(workdir, name + ".txt"), events)
    png = os.path.join(workdir, name + ".png")
    subprocess.run([replay, "--script", script, "--png", png], check=True)
    return read_png(png)


def link_of(replay, record):
    result = subprocess.run([replay, "--link", record], check=True, capture_output=True, text=True)
    return result.stdout.strip()


def recorded(path):
    """The record's lines so far (its seed line first)."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def same_picture(a, b):
    return len(a) == len(b) and all(close_to(p, q) for ra, rb in zip(a, b) for p, q in zip(ra, rb))


def title(x, window):
    """The window's title as the window manager shows it (UTF-8)."""
    result = subprocess.run(["xprop", "-id", str(window), "_NET_WM_NAME"], env=x.env, capture_output=True)
    text = result.stdout.decode("utf-8", errors="replace")
    match = re.search(r'= "(.*)"\s*$', text)
    return match.group(1).replace('\\"', '"') if match else ""


def position(x, window):
    """(events played, the run's length) as the title says, or None once it
    no longer says it is a replay."""
    match = re.search(r": replay (\d+)/(\d+)", title(x, window))
    return (int(match.group(1)), int(match.group(2))) if match else None


def press(x, window, key):
    """A key pressed and released in the window (it has the keyboard focus)."""
    x._tool(["xdotool", "key", "--clearmodifiers", key])


def wait_title(x, window, test, what):
    seen = []

    def matches():
        seen[:] = [title(x, window)]
        return test(seen[0])
    try:
        wait_until(matches, what)
    except HarnessError as error:
        raise HarnessError("%s; the title is %r" % (error, seen[0] if seen else "")) from None
    return seen[0]


def pause(x, window):
    """Pauses the replay; the position it stopped at."""
    press(x, window, "space")
    wait_title(x, window, lambda t: ", paused" in t or ", ended" in t, "the title to say the replay is paused")
    return position(x, window)[0]


def step_to(x, window, wanted):
    """Steps with Right, one event a press, until `wanted` events are played."""
    at = position(x, window)[0]
    while at < wanted:
        press(x, window, "Right")
        wait_title(x, window, lambda t, at=at: re.search(r": replay %d/" % (at + 1), t) is not None,
                   "Right to play event %d" % (at + 1))
        at += 1


def check_picture(x, window, picture, claim):
    seen = game.wait_for_picture(x, window, "the window to show " + claim,
                                 lambda image: same_picture(image, picture))
    check(same_picture(seen, picture), "the window shows " + claim)


def watch_and_compare(x, window, replay, workdir, positions, label):
    """Pauses, then steps to each position (those the pause has not passed)
    and compares the window with the replay's picture of that many events."""
    start = pause(x, window)
    check(start < positions[0], "%s: paused at %d, before the first position to compare" % (label, start))
    for wanted in positions:
        if wanted < start:
            continue
        step_to(x, window, wanted)
        picture = replayed(replay, RUN[:wanted], workdir, "%s-%d" % (label, wanted))
        check_picture(x, window, picture, "tolvane-replay's picture of the first %d events (%s)" % (wanted, label))
        if RUN[wanted - 1] == "killfocus":
            check(", minimised" in title(x, window) and x.is_viewable(window),
                  "%s: after the run's loss of the screen the title says so, and the window stays on screen (%r)"
                  % (label, title(x, window)))


def hand_over_and_tap(x, window, replay, record, workdir, label):
    """Enter, then a tap of the player's: the game plays on, and the record
    so far replays to the window's picture."""
    press(x, window, "Return")
    wait_title(x, window, lambda t: t == "Tolvane", "the title to be the game's again after Enter")
    before = len(recorded(record))
    x.click(window, *PLAYER_TAP)
    wait_until(lambda: len(recorded(record)) >= before + 2, "the player's tap in the record")
    lines = recorded(record)
    picture = replayed(replay, lines[1:], workdir, label + "-played")
    check_picture(x, window, picture, "the replay of its record after the player's tap (%s)" % label)
    return lines


def scenario_record(x, program, replay, workdir, path=str):
    """A record file: stepped through the loss of the screen and the restore,
    played on to its end, then handed over. `path` gives a file's name as the
    program takes it."""
    run = write_run(os.path.join(workdir, "run.txt"), RUN)
    record = os.path.join(workdir, "watched-record.txt")
    started = x.start([program, "--watch", path(run), "--record", path(record)])
    window = x.wait_for_window(WATCH_TITLE)
    check(position(x, window)[1] == len(RUN), "the title counts the run's %d events: %r" % (len(RUN), title(x, window)))
    watch_and_compare(x, window, replay, workdir, [2, 4, 5, 6], "record")
    press(x, window, "space")  # play on to the end
    wait_title(x, window, lambda t: t.endswith("%d/%d, ended" % (len(RUN), len(RUN))), "the replay to reach its end")
    check_picture(x, window, replayed(replay, RUN, workdir, "record-end"), "the whole run's picture at its end")
    lines = hand_over_and_tap(x, window, replay, record, workdir, "record")
    player = ["down %d %d" % PLAYER_TAP, "up %d %d" % PLAYER_TAP]
    check(lines == ["# seed %d" % SEED] + expanded(RUN) + player,
          "the record is the seed, the whole run, then the player's tap: %r" % lines)
    x.close(window)
    code = started.wait_exit()
    check(code == 0, "the window's close ends it with 0 (got %s)" % code)


def scenario_link(x, program, replay, workdir, path=str):
    """The run's link: clicks are ignored while watching, a second start only
    brings the window forward, Enter mid-run hands over at that point."""
    link = link_of(replay, write_run(os.path.join(workdir, "for-link.txt"), RUN))
    check(link.startswith("#run="), "the replay tool gives the run's link: %s" % link)
    record = os.path.join(workdir, "watched-link.txt")
    started = x.start([program, "--watch", "https://tolvane.example/play/" + link, "--record", path(record)])
    window = x.wait_for_window(WATCH_TITLE)
    watch_and_compare(x, window, replay, workdir, [3], "link")
    # A click on the board while watching is not the game's: the next step
    # comes after it, and the picture and the record are the run's alone.
    x.click(window, *PLAYER_TAP)
    code = x.run([program])
    check(code == 0, "a second start while watching exits 0 (got %s)" % code)
    check(len(x.windows("^Tolvane")) == 1 and started.running(), "and no second window opens")
    step_to(x, window, 4)
    check_picture(x, window, replayed(replay, RUN[:4], workdir, "link-4"),
                  "the run's picture of 4 events, the click and the second start ignored")
    check(recorded(record) == ["# seed %d" % SEED] + expanded(RUN[:4]),
          "the record holds the run's first 4 events only: %r" % recorded(record))
    lines = hand_over_and_tap(x, window, replay, record, workdir, "link")
    check(lines == ["# seed %d" % SEED] + expanded(RUN[:4]) + ["down %d %d" % PLAYER_TAP, "up %d %d" % PLAYER_TAP],
          "the events after the hand-over are not played nor recorded: %r" % lines)
    x.close(window)
    check(started.wait_exit() == 0, "the game ends with 0")


def scenario_hand_over_hidden(x, program, replay, workdir, path=str):
    """Enter while the run has the game hidden: the window, kept on screen for
    the watcher, goes to the taskbar; bringing it back is the player's
    restore, recorded after the run up to there."""
    run = write_run(os.path.join(workdir, "run-hidden.txt"), RUN)
    record = os.path.join(workdir, "watched-hidden.txt")
    started = x.start([program, "--watch", path(run), "--record", path(record)])
    window = x.wait_for_window(WATCH_TITLE)
    pause(x, window)
    step_to(x, window, 5)
    press(x, window, "Return")
    x.wait_hidden(window)
    check(title(x, window) == "Tolvane", "handed over while the game is hidden, the window goes to the taskbar "
          "with the game's title (%r)" % title(x, window))
    x.activate(window)  # as from the taskbar
    x.wait_shown(window)
    wait_until(lambda: recorded(record)[-1:] == ["restore"], "the player's restore in the record")
    lines = recorded(record)
    check(lines == ["# seed %d" % SEED] + expanded(RUN[:5]) + ["restore"],
          "the record is the run up to its loss of the screen, then the player's restore: %r" % lines)
    check_picture(x, window, replayed(replay, RUN[:5] + ["restore"], workdir, "hidden-restored"),
                  "the replay's picture of that record")
    x.close(window)
    check(started.wait_exit() == 0, "the game ends with 0")


def scenario_closed_while_watching(x, program, replay, workdir):
    """Never handed over: the record is the run up to where the watch stood,
    then the close."""
    run = write_run(os.path.join(workdir, "run-closed.txt"), RUN)
    record = os.path.join(workdir, "watched-closed.txt")
    started = x.start([program, "--watch", run, "--record", record])
    window = x.wait_for_window(WATCH_TITLE)
    pause(x, window)
    step_to(x, window, 3)
    x.close(window)
    check(started.wait_exit() == 0, "closing the window while watching ends the program with 0")
    lines = recorded(record)
    check(lines == ["# seed %d" % SEED] + expanded(RUN[:3]) + ["close"],
          "the record is the run's first 3 events and the close: %r" % lines)


def scenarios_for(program, replay, workdir, short=False):
    def scenarios(x):
        scenario_record(x, program, replay, workdir)
        scenario_link(x, program, replay, workdir)
        scenario_hand_over_hidden(x, program, replay, workdir)
        if not short:
            scenario_closed_while_watching(x, program, replay, workdir)
    return scenarios


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, replay = (os.path.abspath(path) for path in sys.argv[1:])
    import tempfile
    with tempfile.TemporaryDirectory(prefix="watch-") as workdir:
        # openbox's iconify animation can swallow the input that follows a
        # restore (docs/architecture.md): off, as in the other restore tests.
        return run_checks(scenarios_for(program, replay, workdir), iconify_animation=False)


if __name__ == "__main__":
    sys.exit(main())
