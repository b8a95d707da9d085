#!/usr/bin/env python3
"""The Windows program's --watch under Wine, the desktop's scenarios
(tests/platform/sdl/desktop/watch_test.py) over the Windows program: a record
with a loss of the screen and a restore in it, and its link, stepped with
Right to chosen positions against tolvane-replay's pictures, a second start
that only brings the watching copy forward, Enter then a tap playing on,
Enter while the run has the game hidden, and the record --record writes; a bad link is said in a message box and the
program ends 2 without starting the game.

Usage: wine_watch_test.py TOLVANE_EXE TOLVANE_REPLAY
WINEPREFIX names the Wine prefix to run in (made once per run by CTest).
"""

import sys

from wine_program import answer_message_box, game, main
import watch_test as watch  # noqa: E402 (found through wine_program, beside the desktop's game test)
from xharness import check  # noqa: E402


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def scenarios_for(program, replay, workdir):
    def scenarios(x):
        watch.scenario_record(x, program, replay, workdir, path=windows_path)
        watch.scenario_link(x, program, replay, workdir, path=windows_path)
        watch.scenario_hand_over_hidden(x, program, replay, workdir, path=windows_path)
        answer_message_box(x, program, ["--watch", "#run=AAAA"], 2, "a bad link")
        check(not x.windows(game.TITLE), "and the game did not start")
    return scenarios


if __name__ == "__main__":
    # openbox's iconify animation can swallow the input that follows a
    # restore (docs/architecture.md): off, as in the desktop's tests.
    sys.exit(main(__doc__, scenarios_for, iconify_animation=False))
