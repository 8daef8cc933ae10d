#!/usr/bin/python3
"""The real program whatever its session bus and accessibility bus do.

Each bus in turn, the other one working, is absent (an address naming no socket), refuses (it
closes every connection at once), accepts and never answers, answers slowly (a relay to the real
bus that holds every piece for a tenth of a second) or works. In each case the splash is mapped
within a few seconds and the lexicon window follows about a second later; the program is on the
accessibility bus, for a screen reader, where both buses work (slowly too) and is not where it
cannot reach the accessibility bus. The session bus's cases, the accessibility bus's and the
registry's are a scenario each.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import os
import signal
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import accessible  # noqa: E402
from harness import (APPLICATION_TITLE, LEXICON_TITLE, SPLASH_TITLE, TOOL_PATIENCE,  # noqa: E402
                     Program, check, main, processes_with, scenario, taken, wait_for)

NEEDS = ("display", "accessibility", "xwininfo", "xprop", "wmctrl")
# The program's bound for each bus, and the time a window takes besides, generously.
SPLASH_WITHIN = 8.0
SLOW_BY = 0.1
KINDS = ("absent", "refusing", "silent", "slow", "working")
REGISTRY = "/usr/libexec/at-spi2-registryd"
# Longer than the program's patience with a display that does not answer, 10 s.
REGISTRY_STALL = 15.0


class FakeBus:
    """A socket at path that refuses (closes each connection), stays silent (keeps each one and
    never answers) or relays to a real bus's socket, holding every piece for SLOW_BY seconds."""

    def __init__(self, path, kind, target=None):
        self.path, self.kind, self.target = path, kind, target
        self.listener = socket.socket(socket.AF_UNIX)
        self.listener.bind(path)
        self.listener.listen(16)
        self.kept = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            if self.kind == "refusing":
                connection.close()
            elif self.kind == "silent":
                self.kept.append(connection)
            else:
                upstream = socket.socket(socket.AF_UNIX)
                upstream.connect(self.target)
                for source, sink in ((connection, upstream), (upstream, connection)):
                    threading.Thread(target=self.relay, args=(source, sink), daemon=True).start()

    @staticmethod
    def relay(source, sink):
        try:
            while True:
                piece = source.recv(65536)
                if not piece:
                    break
                time.sleep(SLOW_BY)
                sink.sendall(piece)
        except OSError:
            pass
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def address(self):
        return "unix:path=" + self.path

    def close(self):
        self.listener.close()
        for connection in self.kept:
            connection.close()


def socket_path(address):
    """The socket's path of a unix:path= or unix:abstract= address (abstract: a leading zero)."""
    for part in address.split(";")[0].split(":", 1)[1].split(","):
        key, _, value = part.partition("=")
        if key == "path":
            return value
        if key == "abstract":
            return "\0" + value
    raise ValueError(f"no socket in {address}")


def accessibility_address():
    """The accessibility bus's address, as the session bus's org.a11y.Bus gives it; None while
    the bus launcher has not taken that name."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                 None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                 int(TOOL_PATIENCE * 1000), None).unpack()[0]
    except GLib.Error:
        return None


def one_case(args, env, what, variables, reachable):
    """Starts the program with those variables: splash, lexicon window a second later, and on the
    accessibility bus or not."""
    program = Program(args.program, dict(env, **variables), own_bus=False,
                      log=os.path.join(args.out, f"program-buses-{what.replace(' ', '-')}.log"))
    try:
        splash = wait_for(lambda: program.mapped(SPLASH_TITLE), SPLASH_WITHIN, 0.02)
        shown = time.monotonic() - program.started
        if not check(splash, f"{what}: the splash is mapped within {SPLASH_WITHIN:.0f} s "
                     f"({taken(shown, SPLASH_WITHIN)})"):
            return
        splash_at = time.monotonic()
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 10, 0.02)
        delay = time.monotonic() - splash_at
        if not check(lexicon, f"{what}: the lexicon window follows the splash"):
            return
        # The splash's second counts from the windows' making, and a slow bus holds the splash's
        # mapping by some of it.
        check(0.5 <= delay <= 3.0, f"{what}: about a second after it ({taken(delay, 3.0)})")
        # The accessibility registry, which a program's first call starts, is slow to start on a
        # busy machine.
        found = accessible.application(APPLICATION_TITLE, 30 if reachable else 2)
        check(bool(found) == reachable, f"{what}: the program is "
              + ("" if reachable else "not ") + "on the accessibility bus"
              + ("" if bool(found) == reachable else " (it is" + (" not" if reachable else "")
                 + ")"))
        program.x("wmctrl", "-i", "-c", lexicon)
        check(program.ended(10) == 0, f"{what}: closing the lexicon window ends the program")
    finally:
        program.stop()


def accessibility_bus_up():
    """The accessibility bus's address, checked, with the reader's own connection to it made
    before any case changes it; None where it is not up."""
    a11y = wait_for(accessibility_address, TOOL_PATIENCE, 0.1) or ""
    if not check(a11y.startswith("unix:"), f"the accessibility bus is up ({a11y or 'none'})"):
        return None
    accessible.application(APPLICATION_TITLE, 0)
    return a11y


@scenario()
def session_bus(args, env, root):
    """The session bus in DBUS_SESSION_BUS_ADDRESS absent, refusing, silent, slow and working."""
    env = accessible.switched_on(env)
    if not accessibility_bus_up():
        return
    session = env["DBUS_SESSION_BUS_ADDRESS"]
    fakes = []
    try:
        for kind in KINDS:
            path = os.path.join(root, f"session-{kind}")
            address = session if kind == "working" else "unix:path=" + path
            if kind not in ("absent", "working"):
                fakes.append(FakeBus(path, kind, socket_path(session)))
            one_case(args, env, f"session bus {kind}", {"DBUS_SESSION_BUS_ADDRESS": address},
                     kind in ("slow", "working"))
    finally:
        for fake in fakes:
            fake.close()


@scenario()
def accessibility_bus(args, env):
    """The accessibility bus where the session bus names it absent, refusing, silent, slow and
    working: the fake takes the real socket's place, which stays reachable under another name
    meanwhile."""
    env = accessible.switched_on(env)
    a11y = accessibility_bus_up()
    if not a11y:
        return
    for kind in KINDS:
        real = socket_path(a11y)
        aside = real + ".aside"
        if kind != "working":
            os.rename(real, aside)
        fake = None
        try:
            if kind not in ("absent", "working"):
                fake = FakeBus(real, kind, aside)
            one_case(args, env, f"accessibility bus {kind}", {}, kind in ("slow", "working"))
        finally:
            if kind != "working":
                if fake:
                    fake.close()
                    os.unlink(real)
                os.rename(aside, real)


@scenario()
def stalled_registry(args, env):
    """The accessibility registry, which the program asks to take it in as it starts, answers only
    after the program's patience with the display: the display answers meanwhile, so the program
    waits, and its windows open."""
    env = accessible.switched_on(env)
    # The reader's first call starts the registry.
    if not accessibility_bus_up():
        return
    session = "DBUS_SESSION_BUS_ADDRESS=" + os.environ["DBUS_SESSION_BUS_ADDRESS"]
    registries = wait_for(lambda: [pid for pid, command in processes_with(session).items()
                                   if command.startswith(REGISTRY)], TOOL_PATIENCE, 0.1)
    if not check(registries, "the accessibility registry runs"):
        return
    log = os.path.join(args.out, "program-buses-registry-stalled.log")
    for pid in registries:
        os.kill(pid, signal.SIGSTOP)
    try:
        program = Program(args.program, env, own_bus=False, log=log)
        time.sleep(REGISTRY_STALL)
    finally:
        for pid in registries:
            os.kill(pid, signal.SIGCONT)
    try:
        status = program.process.poll()
        with open(log) as f:
            said = f.read().strip()
        if not check(status is None, f"a registry that answers after {REGISTRY_STALL:.0f} s: the "
                     f"program waits for it ({status}: {said})"):
            return
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 10, 0.02)
        if check(lexicon, "a registry that answered late: the lexicon window opens"):
            program.close_ends(lexicon, "a registry that answered late: closing the lexicon window")
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main("program", "out", needs=NEEDS))
