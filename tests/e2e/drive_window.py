#!/usr/bin/env python3
"""Drives the real Quantaro window with the keyboard only, under a private Xvfb server.

The driver behaves like a user with no mouse: Ctrl+Tab from the about page to a conversion page,
Tab into the from group (the focus lands on its checked radio button), the arrow keys to pick a
unit, Tab to the to group and its arrows, Tab to the input field, Ctrl+A and the value, Tab to
"換算" and Space, Tab to the output field, Ctrl+A, Ctrl+C, and the clipboard is read. Then Tab
through the calculator back to the tab row for the next conversion.

Expected results come from tests/reference/conversion_table.tsv (exact rational arithmetic, made
independently of the C++ code). Rows are chosen with a fixed seed: all seventeen categories, many
unit pairs, some failures (conversion error, overflow) and some pass-throughs (base unit on both
sides). A failure must show one modal box with the application title; the box is closed with
Return and the output field must have kept its text. With --focus program the driver leaves the
keyboard focus to the program, as a desktop without a window manager does: the box must take it
when it shows, and the window must take it back when the box closes. By default (--focus driver)
the driver moves it itself, as a window manager would. The boxes of one error kind must all look
the same, and the two kinds must look different (the box's text cannot be read back directly).

At the end the calculator is driven once by keyboard: two terms and an operator, "＝", the
carry-over, and a second, chained calculation.

Every wait ends at the event it waits for, with a generous limit: a new owner of the X
clipboard or a window shown or gone (tests/e2e/x_events.py), a change of the Windows clipboard
for a Windows build under Wine, reported by a watcher run beside it (--clipboard-watch). A
field expected empty copies nothing, so a known text copied after it ends that wait.

Needs: Xvfb, xdotool, xclip; ImageMagick's `import` if present (to compare the boxes' pictures,
otherwise only their sizes). Without the first three it exits with 77, "skipped" for CTest.
The last line printed is "N passed, M failed"; the exit status is non-zero on any failure.
"""

import argparse
import collections
import ctypes
import hashlib
import os
import random
import re
import shutil
import select
import signal
import subprocess
import sys
import tempfile
import time

from x_events import XEvents, XEventsError

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_PROGRAM = os.path.join(ROOT, "build", "src", "ui", "quantaro")
DEFAULT_TABLE = os.path.join(ROOT, "tests", "reference", "conversion_table.tsv")


def build_version(program):
    """The version CMake gave the program's build tree: generated/version.txt at its top, the
    nearest directory above the program that holds a CMakeCache.txt."""
    tree = os.path.dirname(os.path.abspath(program))
    while not os.path.exists(os.path.join(tree, "CMakeCache.txt")):
        if os.path.dirname(tree) == tree:
            raise SystemExit("%s is not in a CMake build tree" % program)
        tree = os.path.dirname(tree)
    with open(os.path.join(tree, "generated", "version.txt"), encoding="utf-8") as version:
        return version.read().strip()


CATEGORY_COUNT = 17
FIRST_CONVERSION_TAB = 2      # category k (0-based) is tab index k + 2
TAB_COUNT = CATEGORY_COUNT + FIRST_CONVERSION_TAB
CALCULATOR_STOPS = 6          # Edit35, ComboBox1, Edit36, Button18, Edit37, Button19
SIGNS = ["＋", "－", "×", "÷"]  # the order of ComboBox1's items

SKIPPED = 77                  # the exit status CTest reads as "skipped"

# Limits, not waits: each wait ends at the event it waits for (a copy on the clipboard, a box
# shown or gone, the focus moved). They only bound a wait for something that never comes.
CLIPBOARD_LIMIT = 60.0        # seconds for a due copy, a sentinel or a box to show or go
EVENT_SLICE = 2.0             # the longest wait for an event before the program is looked at
KEY_DELAY_MS = 4
TYPE_DELAY_MS = 4


class DriverError(Exception):
    """The session cannot go on (no window, a tool missing, a timeout)."""


def die_with_parent():
    """Run in each child before exec: the kernel kills it if this driver dies, even by SIGKILL."""
    try:
        libc = ctypes.CDLL("libc.so.6", use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


class Session:
    """One Xvfb server on a display it picks itself, the program on it, and the tools around."""

    def __init__(self, program, screen="1024x768x24", extra_env=None, verbose=False,
                 locale="C.UTF-8", start_timeout=30, focus_by="driver"):
        self.program = program
        self.focus_by = focus_by
        self.start_timeout = start_timeout
        self.version = build_version(program)
        self.title = "物理量単位換算ソフト「Quantaro」Ver." + self.version
        self.screen = screen
        self.extra_env = dict(extra_env or {})
        self.locale = locale
        self.verbose = verbose
        self.xvfb = None
        self.app = None
        self.clipboard = None
        self.events = None
        self.display = None
        self.env = None
        self.window = None
        self.runtime_dir = None
        self.program_log = None

    # ----- start and stop -----------------------------------------------------------------
    def __enter__(self):
        self.start_xvfb()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        os.set_blocking(read_end, False)
        while time.monotonic() < deadline and not number.endswith(b"\n"):
            try:
                chunk = os.read(read_end, 64)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                break
            if chunk:
                number += chunk
            else:
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.02)
        os.close(read_end)
        if not number.strip().isdigit():
            raise DriverError("Xvfb did not start (no display number reported)")
        self.display = ":" + number.strip().decode()
        self.runtime_dir = tempfile.mkdtemp(prefix="quantaro-e2e-")
        os.chmod(self.runtime_dir, 0o700)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "LANGUAGE"):
            self.env.pop(name, None)
        # The reference table is written for a point-decimal locale: C.UTF-8, or ja_JP.UTF-8 as
        # on the users' desktops.
        for name in [key for key in self.env if key.startswith("LC_")]:
            self.env.pop(name)
        self.env.update({"DISPLAY": self.display, "LANG": self.locale,
                         "XDG_RUNTIME_DIR": self.runtime_dir, "QT_QPA_PLATFORM": "xcb"})
        self.env.update(self.extra_env)
        self.log("Xvfb on display %s" % self.display)

    def start_program(self):
        # What the program says goes to a file, shown when the drive fails.
        self.program_log = tempfile.NamedTemporaryFile(prefix="quantaro-e2e-", suffix=".log",
                                                       delete=False)
        self.app = subprocess.Popen([self.program], env=self.env, stdout=self.program_log,
                                    stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        deadline = time.monotonic() + self.start_timeout
        while time.monotonic() < deadline:
            if self.app.poll() is not None:
                raise DriverError("the program exited at start with status %s" % self.app.returncode)
            windows = self.titled_windows()
            if windows:
                self.window = windows[0]
                break
            time.sleep(0.1)
        else:
            raise DriverError("the window did not appear within %d s" % self.start_timeout)
        self.focus_window()
        if not self.wait_focus(self.window):
            raise DriverError("the window did not take the keyboard focus")

    def close(self):
        if self.clipboard is not None:
            self.clipboard.close()
            self.clipboard = None
        if self.events is not None:
            self.events.close()
            self.events = None
        if self.app is not None:
            stop(self.app)
            self.app = None
        if self.xvfb is not None:
            stop(self.xvfb)
            self.xvfb = None
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None

    def program_output(self, lines=40):
        """The last lines the program wrote, and the file removed."""
        if self.program_log is None:
            return ""
        self.program_log.close()
        with open(self.program_log.name, encoding="utf-8", errors="replace") as written:
            text = written.read().splitlines()[-lines:]
        os.unlink(self.program_log.name)
        self.program_log = None
        return "\n".join(text)

    def log(self, text):
        if self.verbose:
            print("  [%s] %s" % (time.strftime("%H:%M:%S"), text), flush=True)

    # ----- X tools --------------------------------------------------------------------------
    def run(self, args, timeout=20, check=True):
        result = subprocess.run(args, env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise DriverError("%s failed: %s" % (" ".join(args[:2]),
                                                 result.stderr.decode(errors="replace").strip()))
        return result

    def xdotool(self, *args, check=True):
        return self.run(["xdotool"] + list(args), check=check)

    def titled_windows(self):
        """Visible windows whose name is the application title: the main window and any box."""
        pattern = "Quantaro」Ver" + re.escape("." + self.version) + "$"
        result = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
        found = []
        for line in result.stdout.decode().split():
            name = self.xdotool("getwindowname", line, check=False).stdout.decode().strip()
            if name == self.title:
                found.append(line)
        return found

    def check_alive(self):
        if self.app is not None and self.app.poll() is not None:
            raise DriverError("the program ended (status %s)" % self.app.returncode)

    def boxes(self):
        return [w for w in self.titled_windows() if w != self.window]

    def focus_window(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def wait_focus(self, window, timeout=CLIPBOARD_LIMIT):
        """Waits until `window` has the keyboard focus; False if it has not within timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            if self.xdotool("getwindowfocus", check=False).stdout.decode().strip() == window:
                return True
            time.sleep(0.01)
        return False

    def send(self, steps):
        """steps: a list of ('key', [keys]) and ('type', text). xdotool's type takes every word
        after it as text, so a type step ends one xdotool call and the next step starts another."""
        args = []
        for kind, value in steps:
            if kind == "key" and value:
                args += ["key", "--delay", str(KEY_DELAY_MS)] + list(value)
            elif kind == "type" and value:
                args += ["type", "--delay", str(TYPE_DELAY_MS), "--", value]
                self.xdotool(*args)
                args = []
        if args:
            self.xdotool(*args)

    # ----- clipboard ------------------------------------------------------------------------
    def open_clipboard(self, watch_command=None):
        """The X server's events (new clipboard owners, windows shown or gone), and the
        clipboard: X's through xclip, or the Windows one through a watcher run under Wine."""
        if self.events is None:
            try:
                self.events = XEvents(self.display)
            except XEventsError as error:
                raise DriverError("cannot listen to the X server: %s" % error)
        if watch_command:
            self.clipboard = WatchedClipboard(watch_command, self.env, self.start_timeout)
        else:
            self.clipboard = XClipboard(self)

    def wait_event(self, timeout):
        """Waits for the next event of the X server or the clipboard watcher (a slice of at
        most EVENT_SLICE, so that a program that died is noticed)."""
        extra = [self.clipboard.wake_fd] if self.clipboard.wake_fd is not None else []
        self.events.wait(min(timeout, EVENT_SLICE), extra)

    def set_sentinel(self, text):
        """Puts text on the clipboard and waits until it is there."""
        if self.clipboard is None:
            self.open_clipboard()
        self.clipboard.set(text)

    def wait_copy_or_box(self, sentinel, timeout):
        """Waits until the clipboard leaves the sentinel (returns ('text', t)) or a box shows
        (returns ('box', ids)); after timeout returns ('none', None). It looks at each event:
        a new owner of the clipboard, a change the watcher reports, a window shown or gone."""
        deadline = time.monotonic() + timeout
        while True:
            self.check_alive()
            text = self.clipboard.take_change(sentinel)
            # A box that took the keys meant for the window may have copied itself: Windows'
            # message boxes put their text on the clipboard at Ctrl+C.
            boxes = self.boxes()
            if boxes:
                return ("box", boxes)
            if text is not None:
                return ("text", text)
            left = deadline - time.monotonic()
            if left <= 0:
                return ("none", None)
            self.wait_event(left)

    def box_signature(self, box):
        """The box's size and a hash of its pixels: equal for equal texts."""
        geometry = self.xdotool("getwindowgeometry", box).stdout.decode()
        size = ""
        for line in geometry.splitlines():
            if "Geometry:" in line:
                size = line.split("Geometry:")[1].strip()
        if shutil.which("import") is None:  # without ImageMagick only the size is compared
            return size
        pixels = self.run(["import", "-silent", "-window", box, "-depth", "8", "rgb:-"],
                          timeout=20, check=False).stdout
        return "%s/%s" % (size, hashlib.sha1(pixels).hexdigest()[:12])

    def close_box(self, box):
        """Closes the box with Return, waits until it is gone and the window has the focus again.
        Returns what went wrong with the focus ("" when nothing): with focus_by "program" the box
        must have taken the focus and the window must take it back; the driver moves the focus
        itself only where the program did not, so that the drive goes on."""
        program = self.focus_by == "program"
        lost = []
        if not (program and self.wait_focus(box)):
            if program:
                lost.append("the message box did not take the keyboard focus")
            self.xdotool("windowfocus", "--sync", box, check=False)
        self.send([("key", ["Return"])])
        deadline = time.monotonic() + CLIPBOARD_LIMIT
        while time.monotonic() < deadline:
            if not self.boxes():
                break
            time.sleep(0.02)
        else:
            raise DriverError("the message box did not close on Return")
        if not (program and self.wait_focus(self.window)):
            if program:
                lost.append("the window did not take the keyboard focus back after its box")
            self.focus_window()
        return "; ".join(lost)


class XClipboard:
    """The X clipboard, through xclip: an xclip process owns each sentinel; the text is read
    again at each new owner the X server reports (every copy a Qt program makes is one)."""

    wake_fd = None

    def __init__(self, session):
        self.s = session
        self.owners = []
        self.read_at = -1        # the owner count when the text was last read
        self.sentinel_at = 0     # the owner count when the sentinel was in place

    def read(self):
        result = self.s.run(["xclip", "-selection", "clipboard", "-o"], timeout=20, check=False)
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8", errors="replace")

    def set(self, text):
        events = self.s.events
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                 env=self.s.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.owners.append(owner)
        deadline = time.monotonic() + CLIPBOARD_LIMIT
        while not (events.owners > self.read_at and self.read() == text):
            self.read_at = events.owners
            if time.monotonic() >= deadline:
                raise DriverError("could not take the clipboard")
            events.wait(min(deadline - time.monotonic(), EVENT_SLICE))
        events.settle()
        self.read_at = self.sentinel_at = events.owners
        # Owners that lost the clipboard have ended; forget them.
        self.owners = [process for process in self.owners if process.poll() is None]

    def take_change(self, old):
        """The clipboard's text when a new owner has come since the last look and it is not
        `old`; None otherwise."""
        if self.s.events.owners == self.read_at:
            return None
        self.read_at = self.s.events.owners
        text = self.read()
        return text if text is not None and text != old else None

    def copies_since_sentinel(self):
        self.s.events.settle()
        return self.s.events.owners - self.sentinel_at

    def close(self):
        for owner in self.owners:
            stop(owner)
        self.owners = []


class WatchedClipboard:
    """The Windows clipboard under Wine, through tests/e2e/clipboard_watch.cpp run there: a
    clipboard listener that reports every change as it happens, and sets the sentinels. The
    X clipboard cannot be read there: Wine's clipboard thread keeps the X selection itself and
    hands a program's copies on to X late or not at all on a busy machine. Its output is read
    as it comes: a wait for an event also waits on it (wake_fd)."""

    def __init__(self, command, env, start_timeout):
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, preexec_fn=die_with_parent)
        self.wake_fd = self.process.stdout.fileno()
        os.set_blocking(self.wake_fd, False)
        self.unread = b""
        self.since_sentinel = 0
        first = self.next_line(start_timeout)
        if first != "ready":
            raise DriverError("the clipboard watcher did not start (%r)" % (first,))

    def next_line(self, timeout):
        """The watcher's next line; None when none has come within timeout."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self.unread:
            left = max(0.0, deadline - time.monotonic())
            if not select.select([self.wake_fd], [], [], left)[0]:
                return None
            chunk = os.read(self.wake_fd, 4096)
            if not chunk:
                raise DriverError("the clipboard watcher has ended")
            self.unread += chunk
        line, self.unread = self.unread.split(b"\n", 1)
        return line.decode("ascii", errors="replace").strip()

    def next(self, timeout):
        """The next change's text; None when none has come within timeout. A "none" line
        (the clipboard emptied on the way to a new text) is not a change: the text follows."""
        deadline = time.monotonic() + timeout
        while True:
            line = self.next_line(max(0.0, deadline - time.monotonic()))
            if line is None:
                return None
            words = line.split()
            if words[:1] == ["text"]:
                text = bytes.fromhex(words[1] if len(words) > 1 else "")
                return text.decode("utf-8", errors="replace")

    def set(self, text):
        # Changes not waited for (a copy that came after its check gave up) are old news.
        while self.next(0) is not None:
            pass
        try:
            self.process.stdin.write(("set %s\n" % text.encode().hex()).encode())
            self.process.stdin.flush()
        except OSError:
            raise DriverError("the clipboard watcher has ended")
        deadline = time.monotonic() + CLIPBOARD_LIMIT
        while self.next(max(0.0, deadline - time.monotonic())) != text:
            if time.monotonic() >= deadline:
                raise DriverError("the clipboard watcher could not set the clipboard")
        self.since_sentinel = 0

    def take_change(self, old):
        """The text of a change reported and not yet taken that is not `old`; None when none."""
        while True:
            text = self.next(0)
            if text is None:
                return None
            self.since_sentinel += 1
            if text != old:
                return text

    def copies_since_sentinel(self):
        return self.since_sentinel

    def close(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        stop(self.process)


def stop(process):
    if process.poll() is not None:
        return
    try:
        process.terminate()
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)
    except OSError:
        pass


# ----- reference rows ---------------------------------------------------------------------------
Row = collections.namedtuple("Row", "category source target input kind output")


def read_table(path):
    rows = []
    with open(path, encoding="utf-8", newline="") as table:
        header = table.readline().rstrip("\n").split("\t")
        if header[:6] != ["category", "from", "to", "input", "kind", "output"]:
            raise DriverError("unexpected header in %s" % path)
        for line in table:
            fields = line.rstrip("\n").split("\t")
            rows.append(Row(int(fields[0]), int(fields[1]), int(fields[2]), fields[3],
                            fields[4], fields[5]))
    return rows


def typeable(text):
    return all(0x20 <= ord(ch) < 0x7f for ch in text)


def choose_rows(rows, count, seed):
    """count rows spread over the 17 categories; about 12 % failures and 8 % pass-throughs,
    the rest cycling over the category's unit pairs. Returned in page order."""
    rng = random.Random(seed)
    by_category = collections.defaultdict(list)
    for row in rows:
        if typeable(row.input):
            by_category[row.category].append(row)
    chosen = []
    for category in range(CATEGORY_COUNT):
        share = count // CATEGORY_COUNT + (1 if category < count % CATEGORY_COUNT else 0)
        pool = by_category[category]
        errors = {kind: [r for r in pool if r.kind == "error" and r.output == kind]
                  for kind in ("conversion", "overflow")}
        passes = [r for r in pool if r.kind == "text"]
        reals = collections.defaultdict(list)
        for row in pool:
            if row.kind == "real":
                reals[(row.source, row.target)].append(row)
        n_errors = max(1, round(share * 0.12)) if share >= 3 else 0
        n_passes = max(1, round(share * 0.08)) if share >= 4 else 0
        picked = []
        kinds = ["overflow", "conversion"] if rng.random() < 0.5 else ["conversion", "overflow"]
        for i in range(n_errors):
            kind = kinds[i % 2] if errors[kinds[i % 2]] else kinds[(i + 1) % 2]
            candidates = [r for r in errors[kind] if r not in picked]
            if candidates:
                picked.append(rng.choice(candidates))
        picked += rng.sample(passes, min(n_passes, len(passes)))
        pairs = sorted(reals)
        rng.shuffle(pairs)
        index = 0
        while len(picked) < share and pairs:
            pair = pairs[index % len(pairs)]
            candidates = [r for r in reals[pair] if r not in picked]
            if candidates:
                picked.append(rng.choice(candidates))
            index += 1
            if index > 50 * share:
                break
        rng.shuffle(picked)
        # Start the page with a real result so that a failure finds text to keep.
        for i, row in enumerate(picked):
            if row.kind == "real":
                picked.insert(0, picked.pop(i))
                break
        chosen += picked
    return chosen


def arrows(current, wanted):
    if wanted > current:
        return ["Down"] * (wanted - current)
    return ["Up"] * (current - wanted)


# ----- the drive --------------------------------------------------------------------------------
class Driver:
    def __init__(self, session):
        self.s = session
        self.page = 0                       # the shown tab
        self.focus = "tabrow"               # tabrow | output | convert | calc-first
        self.checked = {}                   # category -> [from index, to index]
        self.outputs = collections.defaultdict(str)
        self.box_signatures = collections.defaultdict(set)
        self.passed = 0
        self.failed = 0
        self.serial = 0
        self.failures = []

    def sentinel(self):
        self.serial += 1
        return "\x01quantaro-e2e-sentinel-%d\x01" % self.serial

    def keys_to_tab_row(self):
        if self.focus == "tabrow":
            return []
        if self.focus == "output":          # output, then the calculator's six, then the tab row
            return ["Tab"] * (CALCULATOR_STOPS + 1)
        if self.focus == "convert":         # convert, output, calculator, tab row
            return ["Tab"] * (CALCULATOR_STOPS + 2)
        if self.focus == "calc-first":      # the calculator's six, then the tab row
            return ["Tab"] * CALCULATOR_STOPS
        raise DriverError("unknown focus %s" % self.focus)

    def close_box(self, box, label):
        lost = self.s.close_box(box)
        if lost:
            self.record(False, "%s: %s" % (label, lost))

    def record(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            self.failures.append(what)
            print("FAIL " + what, flush=True)

    def copy_and_read(self, steps, empty_expected=False, field=None):
        """Sends steps, which end with Ctrl+A and Ctrl+C on a field (the `field` of self.focus,
        when given); returns what the clipboard shows: ('text', t), ('box', ids) or
        ('none', None), an empty field. Where a text is due, the wait ends when it comes.
        An empty field copies nothing, and nothing has no event: there a known text is copied
        after it from the next field (the calculator's first term, which follows every output
        field), and its copy ends the wait. It must be the only copy since the sentinel; one
        more is the field's, whose text it replaced before it could be read."""
        mark = self.sentinel()
        self.s.set_sentinel(mark)
        if field:
            self.focus = field
        if not empty_expected:
            self.s.send(steps)
            return self.s.wait_copy_or_box(mark, CLIPBOARD_LIMIT)
        token = str(7000000 + self.serial)
        self.s.send(steps + [("key", ["Tab", "ctrl+a"]), ("type", token),
                             ("key", ["ctrl+a", "ctrl+c", "BackSpace"])])
        self.focus = "calc-first"
        result, value = self.s.wait_copy_or_box(mark, CLIPBOARD_LIMIT)
        if result == "text" and value == token:
            copies = self.s.clipboard.copies_since_sentinel()
            if copies == 1:
                return ("none", None)
            return ("text", "<%d copies, the last %r>" % (copies, token))
        if result == "text":
            # The field was not empty; the known text's copy follows, and is not a result.
            self.s.wait_copy_or_box(value, CLIPBOARD_LIMIT)
        return result, value

    def convert(self, row):
        category = row.category
        tab = category + FIRST_CONVERSION_TAB
        state = self.checked.setdefault(category, [0, 0])
        keys = self.keys_to_tab_row()
        keys += ["ctrl+Tab"] * ((tab - self.page) % TAB_COUNT)
        keys += ["Tab"] + arrows(state[0], row.source)
        keys += ["Tab"] + arrows(state[1], row.target)
        keys += ["Tab", "ctrl+a"]
        self.page = tab
        state[0], state[1] = row.source, row.target
        steps = [("key", keys)]
        steps.append(("type", row.input) if row.input else ("key", ["BackSpace"]))
        steps.append(("key", ["Tab", "space"]))

        empty_expected = row.kind == "text" and row.output == ""
        result, value = self.copy_and_read(steps + [("key", ["Tab", "ctrl+a", "ctrl+c"])],
                                           empty_expected, field="output")
        label = "cat %d %d->%d %r" % (category, row.source, row.target, row.input)

        if result == "box":
            return self.after_box(row, value, label)
        got = value if result == "text" else ""
        if row.kind == "error":
            self.record(False, "%s: expected the %s error box, got output %r"
                        % (label, row.output, got))
            self.outputs[category] = got
            return
        want = row.output
        self.record(got == want, "%s: expected %r, got %r" % (label, want, got))
        self.outputs[category] = got

    def after_box(self, row, boxes, label):
        category = row.category
        if len(boxes) != 1:
            self.record(False, "%s: %d boxes shown at once" % (label, len(boxes)))
        box = boxes[0]
        signature = self.s.box_signature(box)
        title_ok = self.s.xdotool("getwindowname", box).stdout.decode().strip() == self.s.title
        self.close_box(box, label)
        self.focus = "convert"
        if row.kind != "error":
            self.record(False, "%s: unexpected message box, expected %r" % (label, row.output))
            # Find out where things stand: the output field.
            got = self.read_output_after_box()
            self.outputs[category] = got
            return
        self.box_signatures[row.output].add(signature)
        want = self.outputs[category]
        got = self.read_output_after_box(want != "")
        self.record(title_ok and got == want,
                    "%s: %s error box (title ok: %s); output %r, expected kept %r"
                    % (label, row.output, title_ok, got, want))

    def read_output_after_box(self, something_due=True):
        result, value = self.copy_and_read([("key", ["Tab", "ctrl+a", "ctrl+c"])],
                                           not something_due, field="output")
        if result == "box":
            self.close_box(value[0], "a second box")
            self.focus = "convert"
            return "<another box>"
        return value if result == "text" else ""

    def check_box_kinds(self):
        kinds = {kind: sigs for kind, sigs in self.box_signatures.items() if sigs}
        for kind, signatures in kinds.items():
            self.record(len(signatures) == 1,
                        "every %s error box looks the same (%d different pictures)"
                        % (kind, len(signatures)))
        if len(kinds) == 2:
            a, b = (next(iter(s)) for s in kinds.values())
            self.record(a != b, "the conversion and overflow boxes differ")

    # ----- the calculator ---------------------------------------------------------------------
    def calculator(self):
        """7 － 2 = 5; carry-over; 5 × 4 = 20; 0.1 ＋ 0.2; 1 ÷ 0 fails and keeps the answer."""
        if self.focus == "convert":
            lead = ["Tab", "Tab"]
        elif self.focus == "output":
            lead = ["Tab"]
        elif self.focus == "calc-first":
            lead = []
        else:  # the tab row: the shown page's controls come first, so go round backwards
            lead = ["shift+Tab"] * CALCULATOR_STOPS
        combo = 0  # index + 1; 0 means none selected

        def pick(sign):
            nonlocal combo
            wanted = SIGNS.index(sign) + 1
            moves = arrows(combo, wanted)
            combo = wanted
            return moves

        def answer_check(keys, want, what, typed=None):
            steps = [("key", keys + ["ctrl+a", "ctrl+c"])]
            if typed:  # typed at the end of the field before it is copied
                steps = [("key", keys + ["End"]), ("type", typed), ("key", ["ctrl+a", "ctrl+c"])]
            result, value = self.copy_and_read(steps)
            if result == "box":
                self.close_box(value[0], "calculator %s" % what)
                self.record(False, "calculator %s: unexpected message box" % what)
                return False
            got = value if result == "text" else ""
            self.record(got == want, "calculator %s: expected %r, got %r" % (what, want, got))
            return got == want

        # Edit35 "7", ComboBox1 "－", Edit36 "2", "＝" by Space, then Edit37.
        self.s.send([("key", lead + ["ctrl+a"]), ("type", "7"),
                     ("key", ["Tab"] + pick("－") + ["Tab", "ctrl+a"]), ("type", "2"),
                     ("key", ["Tab", "space"])])
        answer_check(["Tab"], "5", "7 － 2")
        # Carry over with Space on Button19 (after Edit37); the selector is cleared.
        self.s.send([("key", ["Tab", "space"])])
        combo = 0
        # Back to Edit35 (shift+Tab five times from Button19) and read the first term.
        answer_check(["shift+Tab"] * 5, "5", "carry-over into the first term")
        # The second term was emptied: a 9 typed at its end is then all it holds (an empty
        # field would copy nothing, which no event tells). The 9 is taken away again.
        answer_check(["Tab", "Tab"], "9", "carry-over empties the second term", typed="9")
        # Chain: operator ×, second term 4, "＝": 5 × 4 = 20.
        self.s.send([("key", ["BackSpace", "shift+Tab"] + pick("×") + ["Tab", "ctrl+a"]),
                     ("type", "4"),
                     ("key", ["Tab", "space"])])
        answer_check(["Tab"], "20", "chained 5 × 4")
        # The operator stays selected: change the first term and press "＝" again: 0.1 + 0.2.
        self.s.send([("key", ["shift+Tab"] * 4 + ["ctrl+a"]), ("type", "0.1"),
                     ("key", ["Tab"] + pick("＋") + ["Tab", "ctrl+a"]), ("type", "0.2"),
                     ("key", ["Tab", "space"])])
        answer_check(["Tab"], "0.3", "0.1 ＋ 0.2")
        # 1 ÷ 0 fails with a box; the answer keeps "0.3".
        self.s.send([("key", ["shift+Tab"] * 4 + ["ctrl+a"]), ("type", "1"),
                     ("key", ["Tab"] + pick("÷") + ["Tab", "ctrl+a"]), ("type", "0"),
                     ("key", ["Tab", "space"])])
        result, value = self.copy_and_read([("key", ["Tab", "ctrl+a", "ctrl+c"])])
        if result == "box":
            self.record(len(value) == 1, "calculator 1 ÷ 0: one box")
            self.close_box(value[0], "calculator 1 ÷ 0")
            answer_check(["Tab"], "0.3", "1 ÷ 0 keeps the answer")
        else:
            self.record(False, "calculator 1 ÷ 0: no message box (answer %r)" % value)
        self.focus = "calc-answer"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=300, help="conversions to drive (300)")
    parser.add_argument("--program", default=DEFAULT_PROGRAM, help="the quantaro executable")
    parser.add_argument("--table", default=DEFAULT_TABLE, help="the reference table")
    parser.add_argument("--seed", type=int, default=20261216, help="row choice seed")
    parser.add_argument("--timeout", type=int, default=900,
                        help="give up after this many seconds (900)")
    parser.add_argument("--clipboard-watch", metavar="COMMAND",
                        help="a clipboard watcher to run (tests/e2e/clipboard_watch.cpp, for a "
                             "Windows build under Wine) in place of reading the X clipboard")
    parser.add_argument("--no-calculator", action="store_true", help="skip the calculator")
    parser.add_argument("--locale", default="C.UTF-8",
                        help="LANG of the program, a point-decimal locale (C.UTF-8)")
    parser.add_argument("--start-timeout", type=int, default=30,
                        help="seconds for the window to appear (30)")
    parser.add_argument("--focus", choices=("driver", "program"), default="driver",
                        help="who moves the keyboard focus to a box and back to the window when "
                             "it closes: the driver, as a window manager would (the default), or "
                             "the program alone, which must")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "xdotool", "xclip") if shutil.which(tool) is None]
    if missing:
        print("skipped: missing %s (scripts/setup installs them)" % ", ".join(missing))
        print("0 passed, 0 failed")
        return SKIPPED
    if not os.access(args.program, os.X_OK):
        print("no program at %s (build it with scripts/setup)" % args.program)
        print("0 passed, 1 failed")
        return 2

    def on_alarm(signum, frame):
        raise DriverError("timed out after %d s" % args.timeout)

    def on_term(signum, frame):
        raise DriverError("stopped by signal %d" % signum)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.signal(signal.SIGTERM, on_term)
    signal.signal(signal.SIGINT, on_term)
    signal.signal(signal.SIGHUP, on_term)
    signal.alarm(args.timeout)

    rows = choose_rows(read_table(args.table), args.count, args.seed)
    kinds = collections.Counter(r.kind if r.kind != "error" else "error:" + r.output for r in rows)
    print("driving %d conversions over %d categories, %d unit pairs (%s)"
          % (len(rows), len({r.category for r in rows}),
             len({(r.category, r.source, r.target) for r in rows}),
             ", ".join("%s %d" % item for item in sorted(kinds.items()))), flush=True)

    started = time.monotonic()
    driver = None
    session = None
    status = 0
    try:
        with Session(args.program, verbose=args.verbose, locale=args.locale,
                     start_timeout=args.start_timeout, focus_by=args.focus) as session:
            session.start_program()
            session.open_clipboard(args.clipboard_watch)
            driver = Driver(session)
            spent = collections.Counter()
            for number, row in enumerate(rows, 1):
                before = time.monotonic()
                driver.convert(row)
                spent[row.kind] += time.monotonic() - before
                if args.verbose or number % 50 == 0:
                    print("  %d/%d conversions, %.0f s" % (number, len(rows),
                                                           time.monotonic() - started), flush=True)
            driver.check_box_kinds()
            print("seconds by kind: " + ", ".join("%s %.1f" % (kind, spent[kind])
                                                  for kind in sorted(spent)))
            conversions_done = time.monotonic() - started
            if not args.no_calculator:
                driver.calculator()
            if session.app.poll() is not None:
                driver.record(False, "the program ended during the drive")
    except (DriverError, subprocess.TimeoutExpired) as error:
        print("ERROR %s" % error, flush=True)
        status = 2
        conversions_done = time.monotonic() - started
    finally:
        signal.alarm(0)
    passed = driver.passed if driver else 0
    failed = (driver.failed if driver else 0) + (1 if status else 0)
    said = session.program_output() if session else ""
    if failed and said:
        print("the program's last output:\n" + said)
    print("time: %.1f s for the conversions, %.1f s in all"
          % (conversions_done, time.monotonic() - started))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
