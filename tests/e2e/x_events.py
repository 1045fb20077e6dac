"""What the X server tells of the clipboard and the windows, for the checks that drive a window.

One connection of its own (libX11 and libXfixes through ctypes: no Python binding needed) that
asks to be told of every new owner of the CLIPBOARD selection (XFixes) and of every top-level
window mapped, unmapped or destroyed (the root's SubstructureNotify: there is no window
manager). A check waits on it for the next such event instead of looking again on a clock, and
counts the clipboard's owners: every copy a Qt program makes sets the owner again, so the count
says how many copies were made, also when a later copy's text has already replaced an
earlier one's.
"""

import ctypes
import ctypes.util
import select
import time

_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_SET_SELECTION_OWNER_NOTIFY_MASK = 1 << 0
_WINDOW_EVENTS = {17, 18, 19}  # DestroyNotify, UnmapNotify, MapNotify


class XEventsError(Exception):
    """The X server cannot be listened to (no libX11 or libXfixes, no display, no XFixes)."""


def _library(name):
    path = ctypes.util.find_library(name)
    if path is None:
        raise XEventsError("lib%s not found" % name)
    return ctypes.CDLL(path)


class XEvents:
    def __init__(self, display):
        x11 = self._x11 = _library("X11")
        xfixes = _library("Xfixes")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                ctypes.POINTER(ctypes.c_int)]
        xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int)]
        xfixes.XFixesSelectSelectionInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                      ctypes.c_ulong, ctypes.c_ulong]
        self._display = x11.XOpenDisplay(display.encode())
        if not self._display:
            raise XEventsError("cannot open display %s" % display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(5), ctypes.c_int(0)
        if not xfixes.XFixesQueryExtension(self._display, ctypes.byref(event_base),
                                           ctypes.byref(error_base)):
            self.close()
            raise XEventsError("the X server has no XFixes")
        xfixes.XFixesQueryVersion(self._display, ctypes.byref(major), ctypes.byref(minor))
        self._owner_event = event_base.value  # XFixesSelectionNotify
        root = x11.XDefaultRootWindow(self._display)
        clipboard = x11.XInternAtom(self._display, b"CLIPBOARD", 0)
        x11.XSelectInput(self._display, root, _SUBSTRUCTURE_NOTIFY_MASK)
        xfixes.XFixesSelectSelectionInput(self._display, root, clipboard,
                                          _SET_SELECTION_OWNER_NOTIFY_MASK)
        x11.XSync(self._display, 0)
        self._fd = x11.XConnectionNumber(self._display)
        self._event = ctypes.create_string_buffer(256)  # an XEvent: 24 longs, padded
        self.owners = 0    # new owners of the clipboard seen so far
        self.windows = 0   # top-level windows mapped, unmapped or destroyed so far

    def _drain(self):
        seen = False
        while self._x11.XPending(self._display):
            self._x11.XNextEvent(self._display, self._event)
            kind = ctypes.c_int.from_buffer(self._event).value
            if kind == self._owner_event:
                self.owners += 1
                seen = True
            elif kind in _WINDOW_EVENTS:
                self.windows += 1
                seen = True
        return seen

    def wait(self, timeout, other_fds=()):
        """Returns True at the next clipboard or window event (or one already come and not yet
        read), or when one of other_fds can be read; False when timeout seconds pass first."""
        deadline = time.monotonic() + timeout
        while True:
            if self._drain():
                return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self._fd] + list(other_fds), [], [], left)
            if any(fd in ready for fd in other_fds):
                return True

    def settle(self):
        """Reads every event the server made before now (a round trip), so that the counts hold
        all that happened before this call."""
        self._x11.XSync(self._display, 0)
        self._drain()

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None
