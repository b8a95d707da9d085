#!/usr/bin/env python3
"""CPU used by a shown, idle desktop window, against a program that presents
the same frame in a busy loop, both measured in one run under Xvfb.

Usage: bench/idle_cpu.py [PROGRAM [TITLE]] [--seconds N]

PROGRAM defaults to the stand-in program of the desktop tests
(build/default/tests/desktop/tolvane_sdl_demo, title "Tolvane demo"); once
the game exists, pass build/default/tolvane "Tolvane". The busy reference is
always the stand-in program started with --busy. The goal for the idle
program is no measurable CPU: a ratio of about 0.
"""

import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
from xharness import Session, cpu_seconds  # noqa: E402

DEMO = os.path.join(ROOT, "build", "default", "tests", "desktop", "tolvane_sdl_demo")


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs="?", default=DEMO)
    parser.add_argument("title", nargs="?", default="Tolvane demo")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    tag = "--tag=idle%d" % os.getpid()
    with Session() as x:
        idle_argv = [args.program] + ([tag] if args.program == DEMO else [])
        idle, _ = measure(x, idle_argv, args.title, args.seconds)
        busy, busy_program = measure(x, [DEMO, tag + "busy", "--busy"], "Tolvane demo", args.seconds)
        busy_program.process.kill()  # the busy loop never reads its messages
    print("idle window:   %.3f s CPU over %.0f s (%.2f%% of one core)" % (idle, args.seconds, 100 * idle / args.seconds))
    print("busy presenter: %.3f s CPU over %.0f s (%.2f%% of one core)" % (busy, args.seconds, 100 * busy / args.seconds))
    print("ratio idle/busy: %.4f" % (idle / busy if busy > 0 else float("nan")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
