"""Drives a desktop program in a real X server for tests and measurements.

A Session starts its own Xvfb (with -noreset, on a display number the server
picks itself) and openbox as the window manager, runs programs there with
SDL_VIDEODRIVER=x11, clicks with xdotool at pixels of the program's 240x320
image, reads the screen back pixel by pixel from xwd, and stops every process
it started by its process id. Waiting is always a bounded poll for a state;
nothing here asserts on how long anything took.

    with Session() as x:
        app = x.start([program])
        window = x.wait_for_window("^Tolvane$")
        x.click(window, 120, 160)
        x.wait_for_pixel(window, 120, 160, (255, 0, 0))
"""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

IMAGE_WIDTH = 240
IMAGE_HEIGHT = 320
# Seconds a poll may take before it gives up. Generous: the machines that run
# the tests are shared, and a busy one may take many seconds to start a
# program or draw a frame; a state that does come ends the wait at once.
DEFAULT_WAIT = 90.0


class HarnessError(Exception):
    """A state the harness waited for did not come, or a tool failed."""


failures = []  # what the checks of this run found wrong


def check(condition, what):
    """Reports one check, and remembers it when it failed."""
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)


def expect_pixel(x, window, point, colour, what, shot=None):
    seen = x.pixel(window, *point, shot=shot)
    check(close_to(seen, colour), "%s at %s shows %s, expected %s" % (what, point, seen, colour))


def run_checks(body, **session_options):
    """Runs body(session) in a fresh X session; a state that never came counts
    as a failed check. Returns the exit code: 0 when every check passed."""
    try:
        with Session(**session_options) as x:
            print("display %s" % x.display, flush=True)
            body(x)
    except HarnessError as error:
        check(False, str(error))
    print("%d failed" % len(failures))
    return 1 if failures else 0


def wait_until(predicate, what, timeout=DEFAULT_WAIT, interval=0.05):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise HarnessError("gave up waiting for " + what)
        time.sleep(interval)


class Screenshot:
    """The whole screen as xwd saw it, read pixel by pixel as (r, g, b)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, _, _, _, self.width, self.height = fields[:6]
        byte_order, bits_per_pixel, self.bytes_per_line = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        ncolors = fields[19]
        if bits_per_pixel not in (24, 32):
            raise HarnessError("xwd gave %d bits per pixel; the harness reads 24 or 32" % bits_per_pixel)
        self.bytes_per_pixel = bits_per_pixel // 8
        self.order = "little" if byte_order == 0 else "big"
        self.pixels = data[header_size + 12 * ncolors:]

    def pixel(self, x, y):
        offset = y * self.bytes_per_line + self.bytes_per_pixel * x
        value = int.from_bytes(self.pixels[offset:offset + self.bytes_per_pixel], self.order)
        return tuple(_channel(value, mask) for mask in self.masks)


def _channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top


def close_to(actual, expected, tolerance=3):
    """Colours equal within a few steps: a GL renderer may widen 5- and 6-bit
    channels slightly differently (green 254 for 255)."""
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def rgb565(value):
    """The colour that a 16-bit 5-6-5 pixel shows as, by bit replication."""
    r, g, b = value >> 11, (value >> 5) & 0x3F, value & 0x1F
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


class Program:
    """A program started in the session: its process and its output files."""

    def __init__(self, process, stderr_path, stdout_path):
        self.process = process
        self.pid = process.pid
        self.stderr_path = stderr_path
        self.stdout_path = stdout_path

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("program %d did not end" % self.pid) from None

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()


class Session:
    """An X server with a window manager, and the programs started in it."""

    def __init__(self, screen="1280x1024x24", workdir=None, iconify_animation=False):
        self.screen = screen
        # The programs' error output goes to files in a folder of the session's
        # own, removed with the session, unless the caller gives one it owns.
        self._own_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="xharness-")
        # openbox animates minimising and restoring, and ignores clicks on a
        # window for as long as it thinks that animation runs; a restore that
        # meets its animation can leave it thinking so until the window is
        # activated again. So it is off unless a test asks for it: a test
        # of the game must not fail on the window manager's own bookkeeping.
        self.iconify_animation = iconify_animation
        self.display = None
        self.env = None
        self._servers = []  # Xvfb and openbox, stopped last
        self._programs = []

    # --- the display -------------------------------------------------------

    def __enter__(self):
        try:
            self.start_display()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def start_display(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-screen", "0", self.screen],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._servers.append(xvfb)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()  # Xvfb writes its number once it listens
        if not number:
            raise HarnessError("Xvfb did not start")
        self.display = ":" + number.decode()
        self.env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11")
        self.env.pop("WAYLAND_DISPLAY", None)
        wm = subprocess.Popen(["openbox", "--sm-disable"] + self._openbox_config(), env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._servers.append(wm)
        wait_until(lambda: self._tool_ok(["wmctrl", "-m"]), "openbox to manage the screen")
        self._wait_until_windows_are_managed()

    def _wait_until_windows_are_managed(self):
        """openbox names itself on the screen before its start-up is over, and
        a window mapped in that span is never managed: it stays unmapped for
        good (about one start in twenty under load). A probe window shows that
        the start-up is over: once one is managed, so is every later window. A
        probe lost to that same span is replaced by a fresh one."""
        title = "xharness probe %d" % os.getpid()

        def listed():  # (wmctrl fails until openbox has made its client list)
            return title in subprocess.run(["wmctrl", "-l"], env=self.env, capture_output=True, text=True).stdout
        for _ in range(12):
            probe = subprocess.Popen(["xmessage", "-title", title, title], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_until(listed, "openbox to manage a probe window", timeout=5.0)
                return
            except HarnessError:
                continue
            finally:
                _stop_process(probe)
                wait_until(lambda: not listed(), "the probe window to go")
        raise HarnessError("openbox never managed a window")

    def _openbox_config(self):
        """openbox's own configuration, with the iconify animation turned off
        when asked: a copy of the system's rc.xml with that one setting changed."""
        if self.iconify_animation:
            return []
        with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
            config = f.read().replace("<animateIconify>yes</animateIconify>", "<animateIconify>no</animateIconify>")
        path = os.path.join(self.workdir, "xharness-%d-openbox.xml" % os.getpid())
        with open(path, "w", encoding="utf-8") as f:
            f.write(config)
        return ["--config-file", path]

    def stop(self):
        for program in self._programs:
            _stop_process(program.process)
        for server in reversed(self._servers):
            _stop_process(server)
        self._programs.clear()
        self._servers.clear()
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    # --- programs ----------------------------------------------------------

    def start(self, argv, env=None):
        stderr_path = os.path.join(self.workdir, "program-%d.err" % len(self._programs))
        stdout_path = os.path.join(self.workdir, "program-%d.out" % len(self._programs))
        with open(stderr_path, "wb") as err, open(stdout_path, "wb") as out:
            process = subprocess.Popen(argv, env=dict(self.env, **(env or {})), stdout=out, stderr=err)
        program = Program(process, stderr_path, stdout_path)
        self._programs.append(program)
        return program

    def run(self, argv, timeout=DEFAULT_WAIT):
        """Runs a program to its end and returns its exit code."""
        return self.start(argv).wait_exit(timeout)

    # --- windows -----------------------------------------------------------

    def windows(self, name, visible=False):
        """Ids of the windows whose title matches the regular expression."""
        command = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", name]
        result = subprocess.run(command, env=self.env, capture_output=True, text=True)
        return [int(line) for line in result.stdout.split()]

    def wait_for_window(self, name, timeout=DEFAULT_WAIT):
        """The one visible window whose title matches, once it is on screen.
        Gives up at once, saying how each program ended, when every program
        started here has exited without one: no window can come then."""
        def visible():
            found = self.windows(name, visible=True)
            if not found and self._programs and not any(p.running() for p in self._programs):
                raise HarnessError("no window named %s, and every program started here has exited (%s)"
                                   % (name, "; ".join(_how_it_ended(p) for p in self._programs)))
            return found
        try:
            return wait_until(visible, "a window named " + name, timeout)[0]
        except HarnessError as error:
            raise HarnessError("%s\n%s" % (error, self.describe())) from None

    def describe(self):
        """What the screen and the programs are doing, for a report of a state
        that never came: every window with its title and whether it is on
        screen, and each program's state (a running one's threads, when gdb is
        there to read them, since a program that never shows a window is
        usually waiting somewhere)."""
        lines = ["windows:"]
        for window in self.windows("."):
            title = subprocess.run(["xdotool", "getwindowname", str(window)], env=self.env,
                                   capture_output=True, text=True).stdout.strip()
            lines.append("  %d %r %s" % (window, title, "viewable" if self.is_viewable(window) else "not viewable"))
        managed = subprocess.run(["wmctrl", "-l"], env=self.env, capture_output=True, text=True)
        lines.append("the window manager's list: %r" % (managed.stdout.strip() or managed.stderr.strip()))
        for server in self._servers:
            state = "running" if server.poll() is None else "exited %s" % server.returncode
            lines.append("%s pid %d %s" % (server.args[0], server.pid, state))
            if server.poll() is None and server.args[0] == "openbox":
                lines.extend(_threads_of(server.pid))
        for program in self._programs:
            if not program.running():
                lines.append("program " + _how_it_ended(program))
                continue
            lines.append("program pid %d running, stderr: %r" % (program.pid, program.stderr()[-300:]))
            lines.extend(_threads_of(program.pid))
        return "\n".join(lines)

    def wait_hidden(self, window, timeout=DEFAULT_WAIT):
        wait_until(lambda: not self.is_viewable(window), "window %d to leave the screen" % window, timeout)

    def wait_shown(self, window, timeout=DEFAULT_WAIT):
        wait_until(lambda: self.is_viewable(window), "window %d to come back" % window, timeout)

    def wait_active(self, window, timeout=DEFAULT_WAIT):
        """Waits until the window manager has given the window the focus."""
        def active():
            result = subprocess.run(["xdotool", "getactivewindow"], env=self.env, capture_output=True, text=True)
            return result.stdout.strip() == str(window)
        wait_until(active, "window %d to have the focus" % window, timeout)

    def is_viewable(self, window):
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True)
        return "IsViewable" in result.stdout

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen.
        (xwininfo's absolute corner; xdotool's counts the frame offset twice
        under a reparenting window manager.)"""
        out = self._tool(["xwininfo", "-id", str(window)])
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def scale(self, window):
        return self.geometry(window)[2] // IMAGE_WIDTH

    def image_origin(self, window):
        """(left, top, scale): where the image's top-left pixel is on the screen
        and how many screen pixels each image pixel covers."""
        left, top, width, height = self.geometry(window)
        scale = max(1, min(width // IMAGE_WIDTH, height // IMAGE_HEIGHT))
        return left + (width - IMAGE_WIDTH * scale) // 2, top + (height - IMAGE_HEIGHT * scale) // 2, scale

    def screen_point(self, window, x, y, origin=None):
        """The screen position at the centre of image pixel (x, y)."""
        left, top, scale = origin or self.image_origin(window)
        return left + x * scale + scale // 2, top + y * scale + scale // 2

    # --- input ---------------------------------------------------------------

    def pen_down(self, window, x, y):
        self._pointer_to(window, x, y)
        self._tool(["xdotool", "mousedown", "1"])

    def pen_up(self, window, x, y):
        self._pointer_to(window, x, y)
        self._tool(["xdotool", "mouseup", "1"])

    def _pointer_to(self, window, x, y):
        """Moves the pointer to image pixel (x, y) and waits until it is there.
        Only when it is elsewhere: xdotool's --sync waits for a motion, which a
        move to where the pointer already is never makes (it gives up after
        about fifteen seconds)."""
        self.pointer_to_screen(*self.screen_point(window, x, y))

    def pointer_to_screen(self, sx, sy):
        """Moves the pointer to a screen point (anywhere, the margins too)."""
        where = dict(item.split(":") for item in self._tool(["xdotool", "getmouselocation"]).split()[:2])
        if (int(where["x"]), int(where["y"])) != (sx, sy):
            self._tool(["xdotool", "mousemove", "--sync", str(sx), str(sy)])

    def click(self, window, x, y):
        self.pen_down(window, x, y)
        self.pen_up(window, x, y)

    def minimize(self, window):
        """Iconifies the window as the user would from its title bar."""
        self._tool(["xdotool", "windowminimize", str(window)])

    def activate(self, window):
        """Brings the window back as a click on its taskbar entry would."""
        self._tool(["wmctrl", "-i", "-a", hex(window)])

    def close(self, window):
        """The window manager's close (WM_DELETE_WINDOW), as from the title bar."""
        self._tool(["wmctrl", "-i", "-c", hex(window)])

    def destroy(self, window):
        """Destroys the window from outside, as a misbehaving program might."""
        self._tool(["xdotool", "windowclose", str(window)])

    # --- pixels ---------------------------------------------------------------

    def screenshot(self):
        result = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True)
        if result.returncode != 0:
            raise HarnessError("xwd failed (%d): %s" % (result.returncode, result.stderr.decode(errors="replace").strip()))
        return Screenshot(result.stdout)

    def pixel(self, window, x, y, shot=None):
        """The colour shown at image pixel (x, y) of the window."""
        shot = shot or self.screenshot()
        return shot.pixel(*self.screen_point(window, x, y))

    def wait_for_pixel(self, window, x, y, colour, timeout=DEFAULT_WAIT):
        seen = []

        def matches():
            seen[:] = [self.pixel(window, x, y)]
            return close_to(seen[0], colour)
        try:
            wait_until(matches, "pixel (%d, %d) to show %s" % (x, y, colour), timeout)
        except HarnessError as error:
            raise HarnessError("%s; it shows %s" % (error, seen[0] if seen else "nothing")) from None

    def image(self, window):
        """The window's whole 240x320 image as rows of (r, g, b)."""
        origin = self.image_origin(window)
        shot = self.screenshot()
        return [[shot.pixel(*self.screen_point(window, x, y, origin)) for x in range(IMAGE_WIDTH)]
                for y in range(IMAGE_HEIGHT)]

    def save_png(self, window, path):
        """Writes the window's image, one pixel per image pixel, as a PNG."""
        rows = self.image(window)
        raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", IMAGE_WIDTH, IMAGE_HEIGHT, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                    + chunk(b"IEND", b""))

    # --- helpers -------------------------------------------------------------

    def _tool(self, argv):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            raise HarnessError("%s failed: %s" % (" ".join(argv), result.stderr.strip()))
        return result.stdout

    def _tool_ok(self, argv):
        return subprocess.run(argv, env=self.env, capture_output=True).returncode == 0


def open_descriptors(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def read_png(path):
    """An 8-bit RGB or RGBA PNG (as the replay tool writes) as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise HarnessError("%s is not a PNG" % path)
    at, chunks, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise HarnessError("%s: only 8-bit RGB or RGBA PNGs are read here" % path)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(chunks)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return rows


def cpu_seconds(pid):
    """User and system CPU time the process has used so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def _threads_of(pid):
    """Where each thread of a process is, as gdb reads it (nothing without gdb)."""
    if not shutil.which("gdb"):
        return []
    stacks = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 12"],
                            capture_output=True, text=True, timeout=60).stdout
    return ["  " + line for line in stacks.splitlines() if line.startswith(("#", "Thread"))]


def _how_it_ended(program):
    """A program's exit code and the end of its error output, for a report."""
    errors = program.stderr().strip()
    return "pid %d exited %s%s" % (program.pid, program.process.returncode,
                                   ", stderr: " + errors[-300:] if errors else "")


def _stop_process(process):
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
