#!/usr/bin/env python3
"""CPU used by a shown, idle desktop window, against a program that presents
the same frame in a busy loop, both measured in one run under Xvfb.

Usage: bench/idle_cpu.py [PROGRAM [TITLE]] [--seconds N]

PROGRAM defaults to the game (build/default/tolvane, title "Tolvane");
the stand-in program of the desktop tests (build/default/tests/platform/sdl/desktop/
tolvane_sdl_demo, title "Tolvane demo") may be measured too. The busy
reference is always the stand-in program started with --busy. The goal for
the idle program is no measurable CPU: a ratio of about 0.
"""

import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from xharness import Session, cpu_seconds  # noqa: E402

BUILD = os.path.join(ROOT, "build", "default")
GAME = os.path.join(BUILD, "tolvane")
DEMO = os.path.join(BUILD, "tests", "desktop", "tolvane_sdl_demo")


def measure(x, argv, title, seconds):
    """CPU seconds the program uses over `seconds` once its window is up."""
    program = x.start(argv)
    window = x.wait_for_window("^%s$" % title)
    time.sleep(1.0)  # let start-up and the first paints settle
    before = cpu_seconds(program.pid)
    time.sleep(seconds)
    used = cpu_seconds(program.pid) - before
    x.close(window)
    return used, program


def idle_and_busy(x, program, title, seconds, demo=DEMO):
    """(idle, busy): the CPU seconds of the program left idle, then of the
    stand-in program presenting in a busy loop, over the same time."""
    tag = "--tag=idle%d" % os.getpid()
    idle_argv = [program] + ([tag] if os.path.basename(program) == os.path.basename(demo) else [])
    idle, idle_program = measure(x, idle_argv, title, seconds)
    idle_program.wait_exit()  # closed by the window manager, as a player would
    busy, busy_program = measure(x, [demo, tag + "busy", "--busy"], "Tolvane demo", seconds)
    busy_program.process.kill()  # the busy loop never reads its messages
    busy_program.process.wait()
    return idle, busy


def report(idle, busy, seconds):
    print("idle window:    %.3f s CPU over %.0f s (%.2f%% of one core)" % (idle, seconds, 100 * idle / seconds))
    print("busy presenter: %.3f s CPU over %.0f s (%.2f%% of one core)" % (busy, seconds, 100 * busy / seconds))
    print("ratio idle/busy: %.4f" % (idle / busy if busy > 0 else float("nan")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs="?", default=GAME)
    parser.add_argument("title", nargs="?", default="Tolvane")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    with Session() as x:
        idle, busy = idle_and_busy(x, os.path.abspath(args.program), args.title, args.seconds)
    report(idle, busy, args.seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
