#!/usr/bin/python3
"""The real program against other X clients that own the clipboard and the primary selection and
answer a paste badly: one that lists 200,001 formats, one that never answers, one that hands its
text over in INCR chunks slowly and without end, one with 8 MB of UTF-8 text. Pasted from each
into the meaning box, the program answers the window manager's ping (_NET_WM_PING, which Qt
answers in its event loop) within two seconds throughout, and takes no text it did not get whole
within the bound. From an owner that answers well, Ctrl+V, Shift+Insert, the middle button and
the context menu's paste each put its text into the box, read back over AT-SPI, and one that
has no UTF-8 text hands it over in Latin-1.

Each scenario runs inside a session bus of its own with the accessibility bus launched, the
program on the real xcb platform under Xvfb with openbox.
"""

import os
import select
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import accessible  # noqa: E402
import harness as rw  # noqa: E402

check = rw.check
NEEDS = ("display", "accessibility", "xlib", "xdotool", "xwininfo", "xprop")
TEXT = "Zwinkern erlaubt"
# What the owner that has no UTF-8 hands over in Latin-1.
LATIN1_TEXT = "Zwinkern für Grüße erlaubt"
# How long the program may leave a ping unanswered while an owner stalls: it answers within
# milliseconds; the bound is generous for a loaded machine, and Qt's own clipboard takes 9.5 s and
# more.
PING_BOUND = 2.0
# How long a ping is waited for at most, to measure how long the program takes where it fails.
PING_PATIENCE = 40.0
# How long the pings go on after a paste: past the two seconds the program gives a paste.
PINGED = 3.0


class Owner:
    """Another X client that owns the clipboard and the primary selection and answers as kind
    says: "normal" with TEXT, "formats" with TEXT but 200,001 formats asked for its list,
    "latin1" refuses UTF-8 but gives LATIN1_TEXT in Latin-1,
    "silent" never, "incr" with TEXT's bytes in INCR chunks, one every 0.3 s for 30 s, "huge"
    with 8 MB of text at once."""

    def __init__(self, display_name, kind):
        from Xlib import X, Xatom, display
        self.kind = kind
        self.display = display.Display(display_name)
        # A requestor's window gone before the answer (a paste given up) is no fault of the owner.
        self.display.set_error_handler(lambda error, request: None)
        atom = self.display.intern_atom
        self.utf8, self.targets, self.incr = atom("UTF8_STRING"), atom("TARGETS"), atom("INCR")
        self.started = time.monotonic()
        self.incremental = {}
        self.window = self.display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        for selection in (atom("CLIPBOARD"), Xatom.PRIMARY):
            self.window.set_selection_owner(selection, X.CurrentTime)
        self.display.sync()
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        from Xlib import X
        while not self.done.is_set():
            if not self.display.pending_events():
                select.select([self.display.fileno()], [], [], 0.05)
                continue
            event = self.display.next_event()
            if event.type == X.SelectionRequest and self.kind != "silent":
                self.answer(event)
            elif event.type == X.PropertyNotify and event.state == X.PropertyDelete:
                self.next_chunk(event)

    def write(self, window, prop, kind, format, data):
        """Writes data into window's property in pieces of 64 kB, each a plain request."""
        from Xlib import X
        piece = 65536 if format == 8 else 16384
        window.change_property(prop, kind, format, data[:piece])
        for start in range(piece, len(data), piece):
            window.change_property(prop, kind, format, data[start:start + piece],
                                   mode=X.PropModeAppend)

    def answer(self, request):
        from Xlib import X, Xatom
        from Xlib.protocol import event
        prop = request.property or request.target
        requestor = request.requestor
        if request.target == self.targets:
            atoms = [self.targets, Xatom.STRING if self.kind == "latin1" else self.utf8]
            if self.kind == "formats":
                atoms = [self.targets, self.utf8] + [1 + i % 68 for i in range(199_999)]
            self.write(requestor, prop, Xatom.ATOM, 32, atoms)
        elif request.target == self.utf8 and self.kind == "incr":
            requestor.change_attributes(event_mask=X.PropertyChangeMask)
            requestor.change_property(prop, self.incr, 32, [len(TEXT) * 1000])
            self.incremental[(requestor.id, prop)] = requestor
        elif request.target == self.utf8 and self.kind == "huge":
            self.write(requestor, prop, self.utf8, 8, (TEXT + " ").encode() * 500_000)
        elif request.target == Xatom.STRING and self.kind == "latin1":
            requestor.change_property(prop, Xatom.STRING, 8, LATIN1_TEXT.encode("latin-1"))
        elif request.target == self.utf8 and self.kind != "latin1":
            requestor.change_property(prop, self.utf8, 8, TEXT.encode())
        else:
            prop = X.NONE
        requestor.send_event(event.SelectionNotify(
            time=request.time, requestor=requestor, selection=request.selection,
            target=request.target, property=prop))
        self.display.flush()

    def next_chunk(self, deleted):
        requestor = self.incremental.get((deleted.window.id, deleted.atom))
        if requestor is None:
            return
        time.sleep(0.3)
        ended = time.monotonic() - self.started > 30
        requestor.change_property(deleted.atom, self.utf8, 8, b"" if ended else TEXT.encode())
        if ended:
            del self.incremental[(deleted.window.id, deleted.atom)]
        self.display.flush()

    def close(self):
        self.done.set()
        self.thread.join(5)
        self.display.close()


class Pinger:
    """The window manager's question whether a window's program is still answering: a
    _NET_WM_PING sent to the window, which the program sends back to the root window."""

    def __init__(self, display_name, window):
        from Xlib import X, display
        self.display = display.Display(display_name)
        self.window = self.display.create_resource_object("window", int(window, 16))
        # Qt sends the answer to the root window for those that select its structure events.
        self.display.screen().root.change_attributes(event_mask=X.StructureNotifyMask)
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping = self.display.intern_atom("_NET_WM_PING")
        self.sent = 0

    def answer_time(self):
        """How long the program takes to answer one ping; PING_PATIENCE where it does not."""
        from Xlib import X
        from Xlib.protocol import event
        self.sent += 1
        self.window.send_event(event.ClientMessage(
            window=self.window, client_type=self.protocols,
            data=(32, [self.ping, self.sent, self.window.id, 0, 0])), event_mask=0)
        self.display.flush()
        asked = time.monotonic()
        while time.monotonic() - asked < PING_PATIENCE:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == self.protocols
                        and list(answer.data[1][:2]) == [self.ping, self.sent]):
                    return time.monotonic() - asked
            select.select([self.display.fileno()], [], [], 0.05)
        return PING_PATIENCE

    def longest(self, duration):
        """The longest answer to pings one after another for duration seconds."""
        longest = 0.0
        until = time.monotonic() + duration
        while time.monotonic() < until:
            longest = max(longest, self.answer_time())
            time.sleep(0.05)
        return longest

    def close(self):
        self.display.close()


def box_text(box):
    text = box.queryText()
    return text.getText(0, text.characterCount)


def paste(program, form, way):
    """Shows the first term's meaning, then pastes at its end (or, by the middle button, where the
    mouse is) the way named."""
    box = form["Bedeutung", "text"]
    program.click(form["Begriffe: Sie sucht Ihn", "list"].getChildAtIndex(0))
    program.click(box)
    program.keys("ctrl+End")
    if way == "middle click":
        program.x("xdotool", "click", "2")
    elif way == "context menu":
        # The menu is a window of the application's title; its paste is chosen by its letter
        # ("Einf&ügen"): a popup is not among the windows AT-SPI lists.
        program.x("xdotool", "click", "3")
        if not check(rw.wait_for(lambda: program.mapped(rw.APPLICATION_TITLE), 5, 0.05),
                     "the box's context menu opens"):
            return
        program.keys("udiaeresis")
    else:
        program.keys(way)


def lend_a_key(display_name, name):
    """Puts the keysym name on a key Xvfb's keymap leaves free, before the program starts: a
    keymap changed under a running program (as xdotool does for a letter on no key) may reach it
    after the key."""
    from Xlib import XK, display
    client = display.Display(display_name)
    first = client.display.info.min_keycode
    count = client.display.info.max_keycode - first + 1
    free = next(first + i for i, syms in enumerate(client.get_keyboard_mapping(first, count))
                if not any(syms))
    client.change_keyboard_mapping(free, [(XK.string_to_keysym(name),)])
    client.sync()
    client.close()


def with_owners(args, env, cases):
    """Pastes into the meaning box from an owner of each kind the way named, measuring the pings
    the program answers meanwhile: cases are (kind, way, the text the box takes or None)."""
    lend_a_key(env["DISPLAY"], "udiaeresis")
    program = rw.Program(args.program, accessible.switched_on(env), own_bus=False, log=os.devnull)
    pinger = None
    try:
        lexicon = rw.wait_for(lambda: program.mapped(rw.LEXICON_TITLE), 30)
        app = lexicon and accessible.application(rw.APPLICATION_TITLE, 30)
        window = app and accessible.wait_for(
            lambda: accessible.find(app, rw.LEXICON_TITLE, "frame", showing=True), 10)
        form = window and accessible.controls(window)
        if not check(form, "the lexicon window's controls are found"):
            return
        pinger = Pinger(env["DISPLAY"], lexicon)
        box = form["Bedeutung", "text"]
        for kind, way, pasted in cases:
            owner = Owner(env["DISPLAY"], kind)
            try:
                paste(program, form, way)
                longest = pinger.longest(PINGED)
            finally:
                owner.close()
            if not check(longest < PING_BOUND, f"{kind} owner, {way}: the program answers the "
                         f"window manager's ping within {PING_BOUND:g} s "
                         f"({rw.taken(longest, PING_BOUND)})"):
                continue
            if pasted:
                text = accessible.wait_for(lambda: pasted in box_text(box) and box_text(box), 5)
                check(text and len(text) <= 250_000,
                      f"{kind} owner, {way}: the box takes the owner's text, at most 250,000 "
                      f"characters ({len(text or box_text(box))})")
            else:
                check(TEXT not in box_text(box),
                      f"{kind} owner, {way}: the box takes nothing ({box_text(box)[:40]!r})")
    finally:
        if pinger:
            pinger.close()
        program.stop()


@rw.scenario()
def owners_that_stall_or_flood(args, env):
    with_owners(args, env, (("formats", "ctrl+v", TEXT), ("formats", "context menu", TEXT),
                            ("silent", "ctrl+v", None), ("silent", "middle click", None),
                            ("silent", "context menu", None), ("huge", "ctrl+v", TEXT),
                            ("incr", "ctrl+v", None)))


@rw.scenario()
def owners_that_answer_well(args, env):
    with_owners(args, env, (("latin1", "ctrl+v", LATIN1_TEXT), ("normal", "ctrl+v", TEXT),
                            ("normal", "shift+Insert", TEXT), ("normal", "middle click", TEXT),
                            ("normal", "context menu", TEXT)))


if __name__ == "__main__":
    sys.exit(rw.main("program", needs=NEEDS))
