#!/usr/bin/env python3
"""The session record where things go wrong, in the real window: a path that
is not a regular file (a symbolic link, a named pipe with no reader, a full
device) is refused at once, saying why, and left as it was; a second start,
under another spelling of the same display, creates no record and opens no
window; a record replaces a longer older file whole; a window destroyed from
outside leaves a record that ends with its close; and under a file-size limit
the record stops on a whole line, says so once, and still replays.

Usage: record_faults_test.py TOLVANE_PROGRAM TOLVANE_REPLAY
"""

import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import game_window_test as game  # noqa: E402
from xharness import HarnessError, check, run_checks, wait_until  # noqa: E402

REPLAY_WORDS = {"down": 2, "up": 2, "killfocus": 0, "restore": 0, "close": 0}


def lines_of(path):
    with open(path) as f:
        return f.read().splitlines()


def sound_record(path):
    """Whether the file is a record as the recorder writes it: the seed line,
    then whole lines of the replay tool's words, the last one ended."""
    with open(path) as f:
        text = f.read()
    lines = text.splitlines()
    if not text.endswith("\n") or not lines or not lines[0].startswith("# seed "):
        return False
    for line in lines[1:]:
        words = line.split()
        if not words or words[0] not in REPLAY_WORDS or len(words) != 1 + REPLAY_WORDS[words[0]]:
            return False
        if not all(word.isdigit() for word in words[1:]):
            return False
    return True


def replay_state(replay_tool, record):
    """The replay tool's state at the record's end; a refusal is a failed check."""
    with tempfile.TemporaryDirectory(prefix="record-faults-replay-") as folder:
        state = os.path.join(folder, "state.json")
        result = subprocess.run([replay_tool, "--script", record, "--state", state], capture_output=True, text=True)
        if result.returncode != 0:
            raise HarnessError("tolvane-replay refused %s (%d): %s" % (record, result.returncode,
                                                                      result.stderr.strip()))
        with open(state) as f:
            return f.read()


def scenario_refused_paths(x, program, folder):
    target = os.path.join(folder, "someone-elses.txt")
    with open(target, "w") as f:
        f.write("k" * 2080)
    link = os.path.join(folder, "link.txt")
    os.symlink(target, link)
    pipe = os.path.join(folder, "pipe")
    os.mkfifo(pipe)
    missing = os.path.join(folder, "no", "such", "folder", "game.txt")
    for path, why in ((link, "not a regular file (a symbolic link)"), (pipe, "not a regular file (a named pipe)"),
                      ("/dev/full", "not a regular file (a device)"), (missing, "No such file or directory")):
        # A start that blocked on the pipe would never end: wait_exit gives up.
        copy = x.start([program, "--record", path])
        code = copy.wait_exit()
        expected = "tolvane: cannot record to %s: %s\n" % (path, why)
        check(code == 1, "--record on %s ends the start with 1 (got %s)" % (path, code))
        check(copy.stderr() == expected, "and says why: %r" % copy.stderr())
    with open(target) as f:
        check(f.read() == "k" * 2080, "the link's target is untouched")


def scenario_second_start_and_old_file(x, program, replay_tool, folder):
    record = os.path.join(folder, "session.txt")
    with open(record, "w") as f:
        f.write("# seed 1\n" + "tap 10 10\n" * 500)  # an older, longer record
    first = x.start([program, "--record", record])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    x.click(window, *game.START_STOP)
    wait_until(lambda: lines_of(record)[1:3] == ["down 50 250", "up 50 250"], "the record of the first taps")

    # Another spelling of the same display is the same desktop.
    other = os.path.join(folder, "second.txt")
    second = x.start([program, "--record", other], env={"DISPLAY": "unix" + x.display + ".0"})
    code = second.wait_exit()
    check(code == 0, "a second start on %s.0 brings the first back and ends with 0 (got %s)" % (x.display, code))
    check(not os.path.exists(other), "the second start created no record")
    wait_until(lambda: "restore" in lines_of(record), "the first copy's record to hold the restore request")
    check(len(x.windows(game.TITLE)) == 1, "one window on the display")

    x.destroy(window)
    code = first.wait_exit()
    check(code == 0, "a window destroyed from outside ends the game with 0 (got %s)" % code)
    check(first.stderr() == "", "nothing on stderr: %r" % first.stderr())
    lines = lines_of(record)
    check(sound_record(record), "the record is whole lines of the replay's words: %r" % lines[:6])
    check("tap 10 10" not in lines, "nothing of the older record remains")
    # The window's unmap may reach the game before the news of its end: a
    # loss of the screen, recorded as the game took it.
    check(lines[1:] in (["down 50 250", "up 50 250", "restore", "close"],
                        ["down 50 250", "up 50 250", "restore", "killfocus", "close"]),
          "the record holds the taps, the restore and the close, and ends there: %r" % lines[1:])
    state = replay_state(replay_tool, record)
    check('"closed": true' in state, "replayed, the record ends the game too")


def scenario_file_size_limit(x, program, replay_tool, folder):
    record = os.path.join(folder, "limited.txt")
    # Room for the seed line and the first tap's two lines, and a few bytes more.
    limit = len("# seed 12345\n") + len("down 50 250\n") + len("up 50 250\n") + 5
    limited = [sys.executable, os.path.abspath(__file__), "--file-size-limit", str(limit),
               program, "--seed", "12345", "--record", record]
    copy = x.start(limited)
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    x.click(window, *game.START_STOP)
    x.click(window, 110, 110)
    stopped = "tolvane: recording stopped: %s: File too large\n" % record
    wait_until(lambda: stopped in copy.stderr(), "the record to say it stopped")
    x.click(window, 130, 130)  # after the stop: nothing more, and said no more
    x.close(window)
    code = copy.wait_exit()
    check(code == 0, "the game plays on to its close with 0 (got %s)" % code)
    check(copy.stderr() == stopped, "said once, with the reason: %r" % copy.stderr())
    size = os.path.getsize(record)
    check(size <= limit, "the record kept to the limit (%d of %d bytes)" % (size, limit))
    check(sound_record(record), "the record ends on a whole line: %r" % lines_of(record))
    check(lines_of(record) == ["# seed 12345", "down 50 250", "up 50 250"],
          "every whole line that fitted is kept: %r" % lines_of(record))
    state = replay_state(replay_tool, record)
    check('"level_counter": "1"' in state, "the record replays: a game at level 1")


def run_with_file_size_limit(limit, argv):
    """Becomes argv under a file-size limit. Its standard error goes through a
    pipe to a helper process without the limit, which writes it where ours
    went: the limit holds for every file the program writes, and a file of
    its error output would be cut short too. Python ignores SIGXFSZ (and
    SIGPIPE) itself; the program must not inherit that, but ignore it on its
    own."""
    read_end, write_end = os.pipe()
    if os.fork() == 0:
        os.close(write_end)
        while True:
            data = os.read(read_end, 4096)
            if not data:
                os._exit(0)
            os.write(2, data)
    os.close(read_end)
    os.dup2(write_end, 2)
    os.close(write_end)
    resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    os.execv(argv[0], argv)


def main():
    if len(sys.argv) > 3 and sys.argv[1] == "--file-size-limit":
        run_with_file_size_limit(int(sys.argv[2]), sys.argv[3:])
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, replay_tool = (os.path.abspath(path) for path in sys.argv[1:])

    def scenarios(x):
        with tempfile.TemporaryDirectory(prefix="record-faults-") as folder:
            scenario_refused_paths(x, program, folder)
            scenario_second_start_and_old_file(x, program, replay_tool, folder)
            scenario_file_size_limit(x, program, replay_tool, folder)
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
