#!/usr/bin/env python3
"""The desktop game measured in a real X server, each figure against a
reference taken in the same run on the same machine (Xvfb, openbox,
SDL_VIDEODRIVER=x11, through tests/support/xharness.py):

  start-up    from starting tolvane to its first presented frame, against
              bench/bare_sdl_window --framebuffer (a window, its framebuffer,
              one present); goal <= 1.2
  help panel  the panel rising, from the click on Help to the panel at rest,
              and sinking, from the click on its close button to the picture
              restored, against the sum of its sleeps (234 x 6 + 234 x 4 ms); goal <= 1.10
  appear      a block's appear animation: from the first present of the move
              (the score counter) to the block's, and from the tap on an empty cell to
              the block at rest, against its sleeps (15 x 20 ms); goal <= 1.10
  memory      the game's peak resident set (VmHWM) from its start through a
              game played, against the bare framebuffer window's; goal <= 1.3;
              and the bare window drawn through SDL's renderer (the game's way
              before), for comparison
  present     the mean cost of one present of the game's backend (the
              stand-in program of the desktop tests, --presents=N) against
              the bare window's through SDL's renderer; goal <= 1.0
  idle CPU    the shown, idle game over ten seconds against the same frame
              presented in a busy loop (bench/idle_cpu.py); goal: about 0

The times of the presents come from the record that the SDL backend writes
only when TOLVANE_PRESENT_LOG names a file: one CLOCK_MONOTONIC time per frame
shown. This script reads the same clock as it sends each click, so an
interval runs from the click to the last frame of the burst the click set
off, input delivery included.

Usage: bench/desktop_measurements.py [BUILD_DIR] [--runs N] [--idle-seconds S]
                                     [--presents N] [--screen WxHxD] [--render-driver NAME]
BUILD_DIR defaults to build/default (the optimised gcc build).
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
sys.path.insert(0, os.path.join(ROOT, "tests", "platform", "sdl", "desktop"))  # the desktop tests' points
sys.path.insert(0, os.path.join(ROOT, "bench"))
import game_window_test as game  # noqa: E402
import idle_cpu  # noqa: E402
from xharness import HarnessError, close_to, wait_until  # noqa: E402
from xharness import Session  # noqa: E402

# The sleeps the game's animations take, the references of their wall time.
HELP_PANEL_ROWS = 234
RISE_STEP_MS, SINK_STEP_MS = 6, 4
APPEAR_FRAMES, APPEAR_FRAME_MS = 15, 20

CELL = game.CELL
PANEL_OK = (110, 205)  # inside the OK button of both one-button panels
QUIET = 0.5  # seconds without a present that end a burst


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


class PresentRecord:
    """The file the SDL backend appends a present's time to, when asked."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, name)
        open(self.path, "w").close()

    def env(self):
        return {"TOLVANE_PRESENT_LOG": self.path}

    def times(self):
        with open(self.path) as f:
            text = f.read()
        # A line still being written has no newline yet.
        return [int(line) / 1e6 for line in text.split("\n")[:-1] if line]

    def first_after(self, since):
        return wait_until(lambda: next((t for t in self.times() if t >= since), None), "a present")

    def burst_after(self, since):
        """The presents after `since`, once none has come for QUIET seconds."""
        def settled():
            after = [t for t in self.times() if t >= since]
            return after if after and now() - after[-1] >= QUIET else None
        return wait_until(settled, "the presents to stop")

    def wait_quiet(self):
        wait_until(lambda: not self.times() or now() - self.times()[-1] >= QUIET, "the presents to stop")


def game_running_for_this_user():
    """Whether a copy of the game already holds this user's single-instance
    name: a start would then only bring that copy to the front and end."""
    with open("/proc/net/unix") as f:
        return any(line.rstrip().endswith("@tolvane-TOLVANE-%d" % os.getuid()) for line in f)


def peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise HarnessError("no VmHWM for process %d" % pid)


# --- start-up --------------------------------------------------------------------

def time_to_first_present(x, argv, title, record):
    """Seconds from starting the program to its first present, its peak
    resident set and its window's size; the window manager then closes it."""
    start = now()
    program = x.start(argv, env=record.env())
    first = record.first_after(start)
    window = x.wait_for_window(title)
    record.wait_quiet()
    peak = peak_resident_kib(program.pid)
    size = x.geometry(window)[2:]
    x.close(window)
    program.wait_exit()
    return first - start, peak, size


def measure_startup(x, game_path, bare_path, runs, folder):
    """Median start-up times of the game and of the bare framebuffer window
    (given the game's window size), started in turn after one unmeasured start
    of each, which also warms the file cache. Returns them, the peak resident
    sets of the bare window drawn both ways, and the game's window size."""
    record = PresentRecord(folder, "startup")
    times = {"game": [], "bare": []}
    for run in range(runs + 1):
        seconds, _, size = time_to_first_present(x, [game_path], "^Tolvane$", record)
        times["game"].append(seconds)
        bare_argv = [bare_path, "--framebuffer", str(size[0]), str(size[1])]
        seconds, bare_peak, _ = time_to_first_present(x, bare_argv, "^Bare SDL window$", record)
        times["bare"].append(seconds)
    renderer_argv = [bare_path, "--renderer", str(size[0]), str(size[1])]
    _, renderer_peak, _ = time_to_first_present(x, renderer_argv, "^Bare SDL window$", record)
    medians = {name: statistics.median(values[1:]) for name, values in times.items()}
    return medians, {"framebuffer": bare_peak, "renderer": renderer_peak}, size


def measure_presents(x, demo_path, bare_path, size, count, runs, game_renderer=False):
    """Median microseconds of one present: the game's backend (the stand-in
    program, which presents through it), and the bare window through SDL's
    renderer, through SDL's own scaled blit into its framebuffer, and as a
    plain copy of a picture already at its size (the floor), each
    presenting `count` frames as fast as it can in a window of the game's size.
    With game_renderer, also the game's backend made to show its frames
    through SDL's renderer (TOLVANE_SDL_PRESENT=renderer), as "game renderer"."""
    environments = {"game renderer": {"TOLVANE_SDL_PRESENT": "renderer"}}

    def mean_of(name, argv):
        program = x.start(argv, env=environments.get(name))
        code = program.wait_exit(timeout=300)
        with open(program.stdout_path) as f:
            text = f.read().strip()
        if code != 0 or not text:
            raise HarnessError("%s ended with %s: %s" % (" ".join(argv), code, program.stderr().strip()))
        return float(text)
    tag = "--tag=presents%d" % os.getpid()
    ways = {"game": [demo_path, tag, "--presents=%d" % count],
            "renderer": [bare_path, "--renderer", "--presents", str(count), str(size[0]), str(size[1])],
            "blit": [bare_path, "--framebuffer", "--presents", str(count), str(size[0]), str(size[1])],
            "copy": [bare_path, "--copy", "--presents", str(count), str(size[0]), str(size[1])]}
    if game_renderer:
        ways["game renderer"] = ways["game"]
    samples = {name: [] for name in ways}
    for _ in range(runs):
        for name, argv in ways.items():
            samples[name].append(mean_of(name, argv))
    return {name: statistics.median(values) for name, values in samples.items()}


def sleeps_alone(milliseconds, count):
    """Wall time of `count` sleeps of `milliseconds` each, with nothing between:
    how late this machine wakes a sleeper, apart from any drawing."""
    start = now()
    for _ in range(count):
        time.sleep(milliseconds / 1000)
    return now() - start


# --- the game played ---------------------------------------------------------------

def measure_help(x, window, record, runs):
    """Rise and sink times of the help panel, each from its click to the last
    present of the burst it set off, and the number of presents of each."""
    rises, sinks, counts = [], [], []
    for _ in range(runs):
        before = x.image(window)  # with Help raised, as the panel leaves it
        x.pen_down(window, *game.HELP)  # the panel rises on the pen-up
        record.wait_quiet()
        clicked = now()
        x.pen_up(window, *game.HELP)
        rise = record.burst_after(clicked)
        rises.append(rise[-1] - clicked)
        x.wait_for_pixel(window, 120, 100, game.CREAM, timeout=5)

        clicked = now()
        x.pen_down(window, *game.HELP_CLOSE_BUTTON)  # and sinks on the pen-down
        sink = record.burst_after(clicked)
        sinks.append(sink[-1] - clicked)
        x.pen_up(window, *game.HELP_CLOSE_BUTTON)
        record.wait_quiet()
        if x.image(window) != before:
            raise HarnessError("closing the help panel did not bring back the picture beneath")
        counts.append((len(rise), len(sink)))
    return rises, sinks, counts


def measure_appear(x, window, record, runs):
    """Times from the tap to the last present it set off, and of the animation
    alone: from the score counter's present, the first drawing of the move, to
    the block's present after the fifteenth frame (the burst's presents are the
    counter, the 15 frames, the block, then the idle refresh)."""
    times, animations, counts = [], [], []
    while len(times) < runs:
        image = x.image(window)
        cell = game.safe_empty_cell(image)
        if cell is None:
            raise HarnessError("no empty cell left where a block is safe")
        start = now()
        x.pen_down(window, cell[0] * CELL + CELL // 2, cell[1] * CELL + CELL // 2)
        burst = record.burst_after(start)
        x.pen_up(window, cell[0] * CELL + CELL // 2, cell[1] * CELL + CELL // 2)
        record.wait_quiet()
        if close_to(x.pixel(window, 120, 100), game.CREAM):
            # The block completed the track and the next level's panel rose
            # after the animation (a line cannot happen: the cell is safe).
            # Not an appear alone: answer it and go on on the next level.
            x.click(window, *PANEL_OK)
            record.wait_quiet()
            continue
        times.append(burst[-1] - start)
        if len(burst) >= APPEAR_FRAMES + 2:
            animations.append(burst[APPEAR_FRAMES + 1] - burst[0])
        counts.append(len(burst))
    return times, animations, counts


def play(x, game_path, record, runs):
    """Starts the game, starts a game, measures the help panel and the appear
    animation in it, then reads the peak resident set and closes the game."""
    program = x.start([game_path], env=record.env())
    window = x.wait_for_window("^Tolvane$")
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    record.wait_quiet()
    x.click(window, *game.START_STOP)
    game.wait_for_picture(x, window, "level 1", lambda image: not close_to(image[10][10], game.BEVEL_OUTER))
    record.wait_quiet()
    scale = x.scale(window)
    rises, sinks, help_counts = measure_help(x, window, record, runs)
    appears, animations, appear_counts = measure_appear(x, window, record, runs)
    peak = peak_resident_kib(program.pid)
    x.click(window, *game.CLOSE)
    x.wait_for_pixel(window, 120, 150, game.CREAM)
    x.click(window, *game.YES)
    code = program.wait_exit()
    if code != 0:
        raise HarnessError("the game ended with exit code %d" % code)
    return {"scale": scale, "rises": rises, "sinks": sinks, "help_counts": help_counts,
            "appears": appears, "animations": animations, "appear_counts": appear_counts, "peak": peak}


def ms(seconds):
    return "%.0f ms" % (1000 * seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--runs", type=int, default=5, help="repetitions of each timing (median reported)")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--presents", type=int, default=300, help="presents per timing of a present's cost")
    parser.add_argument("--screen", default="1280x1024x24", help="Xvfb's screen; its size sets the window's scale")
    parser.add_argument("--render-driver", help="SDL_RENDER_DRIVER for every program (e.g. software)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game_path = os.path.join(build, "tolvane")
    bare_path = os.path.join(build, "bench", "bare_sdl_window")
    demo_path = os.path.join(build, "tests", "platform", "sdl", "desktop", "tolvane_sdl_demo")
    for path in (game_path, bare_path, demo_path):
        if not os.access(path, os.X_OK):
            print("missing %s: build the preset first (cmake --build --preset default)" % path)
            return 2

    if game_running_for_this_user():
        print("waiting for the copy of the game that runs for this user to end (a test run?)", flush=True)
        try:
            wait_until(lambda: not game_running_for_this_user(), "the other copy to end", timeout=600, interval=1)
        except HarnessError:
            print("another copy of tolvane runs for this user: close it, then measure again")
            return 2

    with tempfile.TemporaryDirectory() as folder, Session(screen=args.screen, workdir=folder) as x:
        if args.render_driver:
            x.env["SDL_RENDER_DRIVER"] = args.render_driver
        print("display %s: Xvfb %s, openbox, SDL_VIDEODRIVER=x11, SDL_RENDER_DRIVER=%s"
              % (x.display, x.screen, args.render_driver or "SDL's choice"), flush=True)
        startup, bare_peaks, size = measure_startup(x, game_path, bare_path, args.runs, folder)
        presents = measure_presents(x, demo_path, bare_path, size, args.presents, args.runs)
        played = play(x, game_path, PresentRecord(folder, "played"), args.runs)
        rest = sleeps_alone(RISE_STEP_MS, HELP_PANEL_ROWS) + sleeps_alone(SINK_STEP_MS, HELP_PANEL_ROWS)
        idle, busy = idle_cpu.idle_and_busy(x, game_path, "Tolvane", args.idle_seconds, demo=demo_path)

    print("\nwindow scale %d (the 240x320 image shown at %dx%d)"
          % (played["scale"], 240 * played["scale"], 320 * played["scale"]))
    print("\nstart-up to the first present (median of %d):" % args.runs)
    print("  tolvane %s, bare framebuffer window %s: ratio %.2f (goal <= 1.2)"
          % (ms(startup["game"]), ms(startup["bare"]), startup["game"] / startup["bare"]))

    rise_sleeps = HELP_PANEL_ROWS * RISE_STEP_MS / 1000
    sink_sleeps = HELP_PANEL_ROWS * SINK_STEP_MS / 1000
    rise, sink = statistics.median(played["rises"]), statistics.median(played["sinks"])
    print("\nhelp panel, %d rows (median of %d; presents per rise and sink: %s):"
          % (HELP_PANEL_ROWS, args.runs, sorted(set(played["help_counts"]))))
    print("  rising  %s against %s of sleeps: ratio %.3f" % (ms(rise), ms(rise_sleeps), rise / rise_sleeps))
    print("  sinking %s against %s of sleeps: ratio %.3f" % (ms(sink), ms(sink_sleeps), sink / sink_sleeps))
    print("  both    %s against %s of sleeps: ratio %.3f (goal <= 1.10)"
          % (ms(rise + sink), ms(rise_sleeps + sink_sleeps), (rise + sink) / (rise_sleeps + sink_sleeps)))
    steps = 2 * HELP_PANEL_ROWS
    print("  each step beyond its sleep: %.2f ms; the same sleeps with no drawing take %s here (ratio %.3f)"
          % (1000 * (rise + sink - rise_sleeps - sink_sleeps) / steps, ms(rest), rest / (rise_sleeps + sink_sleeps)))

    appear_sleeps = APPEAR_FRAMES * APPEAR_FRAME_MS / 1000
    appear = statistics.median(played["appears"])
    print("\nappear animation, %d frames (median of %d; presents per tap: %s):"
          % (APPEAR_FRAMES, args.runs, sorted(set(played["appear_counts"]))))
    print("  from the tap: %s against %s of sleeps: ratio %.3f" % (ms(appear), ms(appear_sleeps), appear / appear_sleeps))
    if played["animations"]:
        animation = statistics.median(played["animations"])
        print("  the animation, counter to block: %s against %s of sleeps: ratio %.3f (goal <= 1.10)"
              % (ms(animation), ms(appear_sleeps), animation / appear_sleeps))

    print("\npeak resident set (VmHWM):")
    print("  tolvane from start through a game played: %.1f MiB" % (played["peak"] / 1024))
    print("  bare framebuffer window, shown: %.1f MiB (ratio %.2f, goal <= 1.3)"
          % (bare_peaks["framebuffer"] / 1024, played["peak"] / bare_peaks["framebuffer"]))
    print("  bare window through SDL's renderer, shown: %.1f MiB (the game would be %.2f of it)"
          % (bare_peaks["renderer"] / 1024, played["peak"] / bare_peaks["renderer"]))

    print("\none present at %dx%d (median of %d means of %d presents):" % (size[0], size[1], args.runs, args.presents))
    print("  the game's backend (framebuffer, its own scaler): %.0f us" % presents["game"])
    print("  bare window through SDL's renderer: %.0f us; ratio %.2f (goal <= 1.0)"
          % (presents["renderer"], presents["game"] / presents["renderer"]))
    print("  bare window through SDL's scaled blit into its framebuffer: %.0f us; ratio %.2f"
          % (presents["blit"], presents["game"] / presents["blit"]))

    print("\nidle CPU over %.0f s:" % args.idle_seconds)
    idle_cpu.report(idle, busy, args.idle_seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
