#!/usr/bin/python3
"""Calls every method of AT-SPI's Text, EditableText, Value, Action, Selection and Component
interfaces on every object the program exposes, as any program on the accessibility bus can, with
places and counts out of range, negative and huge: the program answers each call promptly and
stays running.

Runs inside its own session bus (it starts itself again under dbus-run-session) with the
accessibility bus launched, the program on the real xcb platform under Xvfb with Qt's
accessibility switched on. A call is made whether or not the object has the interface: a client
need not ask first.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import itertools
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import harness as rw  # noqa: E402
from accessible import application, find, role, switched_on, wait_for  # noqa: E402

check = rw.check

INT_MIN, INT_MAX = -2_147_483_648, 2_147_483_647
# Each argument's extremes by its D-Bus type, and the ordinary value the other arguments keep.
# Unsigned arguments are a kind of boundary or of coordinates: each kind, and past the last.
EXTREMES = {"i": (-1, INT_MIN, INT_MAX, 100_000), "u": (0, 1, 2, 3, 4, 5, 6, 7, 4_294_967_295),
            "s": ("", "wort " * 20), "b": (True,), "d": (0.0,)}
ORDINARY = {"i": 0, "u": 0, "s": "x", "b": False, "d": 0.0}
# Indices of children and actions: only those out of range are tried, no action is done.
OUT_OF_RANGE = (-1, INT_MIN, INT_MAX, 100_000)

METHODS = {
    "org.a11y.atspi.Text": [
        ("GetStringAtOffset", "iu"), ("GetText", "ii"), ("SetCaretOffset", "i"),
        ("GetTextBeforeOffset", "iu"), ("GetTextAtOffset", "iu"), ("GetTextAfterOffset", "iu"),
        ("GetCharacterAtOffset", "i"), ("GetAttributeValue", "is"), ("GetAttributes", "i"),
        ("GetDefaultAttributes", ""), ("GetCharacterExtents", "iu"), ("GetOffsetAtPoint", "iiu"),
        ("GetNSelections", ""), ("GetSelection", "i"), ("AddSelection", "ii"),
        ("RemoveSelection", "i"), ("SetSelection", "iii"), ("GetRangeExtents", "iiu"),
        ("GetBoundedRanges", "iiiiuuu"), ("GetAttributeRun", "ib"),
        ("GetDefaultAttributeSet", ""), ("ScrollSubstringTo", "iiu"),
        ("ScrollSubstringToPoint", "iiuii")],
    "org.a11y.atspi.EditableText": [
        ("SetTextContents", "s"), ("InsertText", "isi"), ("CopyText", "ii"), ("CutText", "ii"),
        ("DeleteText", "ii"), ("PasteText", "i")],
    "org.a11y.atspi.Component": [
        ("Contains", "iiu"), ("GetAccessibleAtPoint", "iiu"), ("GetExtents", "u"),
        ("GetPosition", "u"), ("GetSize", ""), ("GetLayer", ""), ("GetMDIZOrder", ""),
        ("GrabFocus", ""), ("GetAlpha", ""), ("SetExtents", "iiiiu"), ("SetPosition", "iiu"),
        ("SetSize", "ii"), ("ScrollTo", "u"), ("ScrollToPoint", "uii")],
}
INDEXED = {
    "org.a11y.atspi.Action": ["GetDescription", "GetName", "GetLocalizedName", "GetKeyBinding",
                              "DoAction"],
    "org.a11y.atspi.Selection": ["GetSelectedChild", "SelectChild", "DeselectSelectedChild",
                                 "IsChildSelected", "DeselectChild"],
}
UNINDEXED = {"org.a11y.atspi.Action": ["GetActions"],
             "org.a11y.atspi.Selection": ["SelectAll", "ClearSelection"]}
VALUES = ("MinimumValue", "MaximumValue", "CurrentValue", "MinimumIncrement")


def argument_sets(types):
    """The ordinary arguments, each argument at each of its extremes with the others ordinary,
    and every argument at its first extreme together; of two arguments, every pair of values
    (a place at the end with each kind of boundary)."""
    ordinary = tuple(ORDINARY[t] for t in types)
    sets = [ordinary, tuple(EXTREMES[t][0] for t in types)]
    for i, t in enumerate(types):
        sets += [ordinary[:i] + (value,) + ordinary[i + 1:] for value in EXTREMES[t]]
    if len(types) == 2:
        sets += itertools.product(*((ORDINARY[t],) + EXTREMES[t] for t in types))
    return list(dict.fromkeys(sets))


def calls():
    """Every call of the sweep: (interface, method, signature, arguments)."""
    made = []
    for interface, methods in METHODS.items():
        for method, types in methods:
            made += [(interface, method, f"({types})", a) for a in argument_sets(types)]
    for interface, methods in INDEXED.items():
        made += [(interface, m, "(i)", (i,)) for m in methods for i in OUT_OF_RANGE]
    for interface, methods in UNINDEXED.items():
        made += [(interface, m, "()", ()) for m in methods]
    properties = "org.freedesktop.DBus.Properties"
    made += [(properties, "Get", "(ss)", ("org.a11y.atspi.Value", v)) for v in VALUES]
    from gi.repository import GLib
    made += [(properties, "Set", "(ssv)", ("org.a11y.atspi.Value", "CurrentValue",
                                           GLib.Variant("d", value)))
             for value in (float("nan"), float("inf"), -1e308, 1e308)]
    return made


class Caller:
    """One connection to the accessibility bus, as another program on it holds."""

    def __init__(self):
        from gi.repository import Gio, GLib
        self.Gio, self.GLib = Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, name, path, interface, method, signature, arguments, timeout_ms):
        """Whether an answer (a reply or an error) came within the timeout, and what it was."""
        try:
            reply = self.bus.call_sync(name, path, interface, method,
                                       self.GLib.Variant(signature, arguments), None,
                                       self.Gio.DBusCallFlags.NONE, timeout_ms, None)
            return True, reply.unpack()
        except self.GLib.Error as error:
            timed_out = error.matches(self.Gio.io_error_quark(), self.Gio.IOErrorEnum.TIMED_OUT)
            return not timed_out, error.message

    def close(self):
        self.bus.close_sync(None)


def swept(app):
    """The paths of every object below app, app included; of a list's entries, all alike, the
    first and the last."""
    paths = []

    def visit(node, depth=0):
        if node is None or depth > 40:
            return
        paths.append(node.path)
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        if role(node) == "list" and len(children) > 2:
            children = [children[0], children[-1]]
        for child in children:
            visit(child, depth + 1)
    visit(app)
    return list(dict.fromkeys(paths))


def shown(arguments):
    return tuple(f"{len(a)} characters" if isinstance(a, str) and len(a) > 20 else a
                 for a in arguments)


@rw.scenario("display", "accessibility")
def every_call_on_every_object(args, env):
    """Every call of the sweep on every object the program exposes: each answered within a second
    (five under the sanitizers), and the program stays running."""
    program = rw.Program(args.program, switched_on(env), own_bus=False, log=os.devnull)
    caller = None
    try:
        app = application(rw.APPLICATION_TITLE, 30)
        if not check(app, "the program is on the accessibility bus, named by its title"):
            return
        lexicon = wait_for(lambda: find(app, "ZORVANO - Zwinkerbuch", "frame", showing=True), 10)
        if not check(lexicon, "the lexicon window is a frame a screen reader finds"):
            return
        name = app.app.bus_name
        paths = swept(app)
        check(len(paths) >= 36, f"the sweep reaches every object the program exposes, of each "
                                f"list its first and last entry ({len(paths)})")

        caller = Caller()
        bound = 5.0 if rw.sanitized(args.program) else 1.0
        sweep = calls()
        unanswered, made, slowest = [], 0, (0.0, None)
        for path in paths:
            for interface, method, signature, arguments in sweep:
                started = time.monotonic()
                answered, _ = caller.call(name, path, interface, method, signature, arguments,
                                          int(bound * 1000) + 1000)
                took = time.monotonic() - started
                made += 1
                if took > slowest[0]:
                    slowest = (took, f"{method}{shown(arguments)} on {path}")
                if not answered or took >= bound:
                    unanswered.append(f"{interface.rsplit('.', 1)[1]}.{method}"
                                      f"{shown(arguments)} on {path}: "
                                      f"{'no answer' if not answered else f'{took:.1f} s'}")
                if program.process.poll() is not None or len(unanswered) >= 10:
                    break
            if program.process.poll() is not None or len(unanswered) >= 10:
                break
        alive = program.process.poll() is None
        started = time.monotonic()
        answered, reply = caller.call(name, lexicon.path, "org.freedesktop.DBus.Properties",
                                      "Get", "(ss)", ("org.a11y.atspi.Accessible", "Name"),
                                      int(bound * 1000))
        check(alive and not unanswered and answered and reply == ("ZORVANO - Zwinkerbuch",)
              and time.monotonic() - started < bound,
              f"every call on every object is answered within {bound:.0f} s and the program "
              f"stays running ({made} calls on {len(paths)} objects, the slowest "
              f"{slowest[0]:.2f} s: {slowest[1]}; "
              f"{'running' if alive else f'ended with {program.process.returncode}'}"
              f"{'; ' + '; '.join(unanswered) if unanswered else ''})")
    finally:
        if caller:
            caller.close()
        program.stop()


if __name__ == "__main__":
    sys.exit(rw.main("program"))
