#!/usr/bin/python3
"""The real program against an X server or a Wayland compositor that stops answering.

An X server that takes the connection and answers the handshake, then stops answering at some
point of the program's start (a relay to a real Xvfb that stops passing anything on): before the
program's first window is shown the program ends within its patience, with status 1 and its one
German line; later, its window is there. A Wayland compositor beside the X server that never answers, or whose queue of
connections is full: the program does not wait for it, and its windows open on X.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import collections
import contextlib
import os
import re
import socket
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
from harness import (LEXICON_TITLE, SPLASH_TITLE, Program, check, main,  # noqa: E402
                     scenario, start_xvfb, taken, wait_for)

NEEDS = ("Xvfb", "xwininfo")
# The program's patience with a display is 10 seconds; a slow machine adds some.
PATIENCE = 20.0
# Where the server stops answering, by the requests the program sent before: how many of each
# opcode (CreateWindow is 1, MapWindow 8).
STALLS = (
    ("at the first request after the handshake", lambda opcode, seen: not seen),
    ("at the first window made", lambda opcode, seen: opcode == 1 and seen[1] == 0),
    ("at the second window made", lambda opcode, seen: opcode == 1 and seen[1] == 1),
    ("at the third window made", lambda opcode, seen: opcode == 1 and seen[1] == 2),
    ("at the first window mapped", lambda opcode, seen: opcode == 8 and seen[8] == 0),
    ("after the first window mapped", lambda opcode, seen: seen[8] >= 1),
)


class StallingRelay:
    """A TCP X display that relays each connection to a real server's socket, request by
    request, up to the first request stall(opcode, seen) picks (seen: how many requests of each
    opcode it passed on), and then passes nothing on, either way: the connection stays open and
    unanswered. The point is one of the program's start (its first window made, say), whatever
    the machine's speed."""

    def __init__(self, target, stall):
        self.target, self.stall = target, stall
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.port = next(port for port in range(6100, 6400) if self.try_bind(port))
        self.listener.listen(8)
        self.kept = []
        threading.Thread(target=self.serve, daemon=True).start()

    def try_bind(self, port):
        try:
            self.listener.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False

    def display(self):
        return f"127.0.0.1:{self.port - 6000}"

    def serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX)
            server.connect(self.target)
            self.kept += [client, server]
            stalled = threading.Event()
            threading.Thread(target=self.requests, args=(client, server, stalled),
                             daemon=True).start()
            threading.Thread(target=self.replies, args=(server, client, stalled),
                             daemon=True).start()

    @staticmethod
    def next_unit(buffer, setup_done):
        """The length of the connection set-up or request at the buffer's start, or 0 where it
        is not all there yet."""
        order = "<"
        if not setup_done:
            if len(buffer) < 12:
                return 0
            order = "<" if buffer[0:1] == b"l" else ">"
            name, data = struct.unpack(order + "HH", buffer[6:10])
            return 12 + name + (-name % 4) + data + (-data % 4)
        if len(buffer) < 4:
            return 0
        length = struct.unpack("<H", buffer[2:4])[0]
        if length == 0:  # BIG-REQUESTS: the length in the next word
            if len(buffer) < 8:
                return 0
            length = struct.unpack("<I", buffer[4:8])[0]
        return length * 4

    def requests(self, client, server, stalled):
        buffer, setup_done, seen = b"", False, collections.Counter()
        try:
            while True:
                piece = client.recv(65536)
                if not piece:
                    return
                buffer += piece
                while True:
                    size = self.next_unit(buffer, setup_done)
                    if not size or len(buffer) < size:
                        break
                    if setup_done and self.stall(buffer[0], seen):
                        stalled.set()
                        return
                    server.sendall(buffer[:size])
                    if setup_done:
                        seen[buffer[0]] += 1
                    buffer = buffer[size:]
                    setup_done = True
        except OSError:
            return

    @staticmethod
    def replies(server, client, stalled):
        server.settimeout(0.01)
        try:
            while not stalled.is_set():
                try:
                    piece = server.recv(65536)
                except socket.timeout:
                    continue
                if not piece:
                    return
                client.sendall(piece)
        except OSError:
            pass

    def close(self):
        self.listener.close()
        for end in self.kept:
            end.close()


def mapped_on(display, title):
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-tree"],
                          capture_output=True, text=True).stdout
    return any(m.group(2) == title for m in re.finditer(
        r'^\s*(0x[0-9a-f]+) "(.*)": \("zwinkerbuch"', tree, re.MULTILINE))


@contextlib.contextmanager
def bare_x_server(env):
    """Xvfb without a window manager, for the program's environment without a platform chosen:
    yields the display's name."""
    env.pop("QT_QPA_PLATFORM")
    server, name = start_xvfb("-screen", "0", "1280x1024x24")
    try:
        yield name
    finally:
        server.terminate()
        server.wait()


@scenario()
def stalled_x_server(args, env):
    """An X server that stops answering at each point of the program's start: before the first
    window is shown the program ends within its patience, with status 1 and one line; later, its
    window is there."""
    with bare_x_server(env) as real_display:
        stalled_at_each_point(args, env, real_display, real_display.lstrip(":"))


def stalled_at_each_point(args, env, real_display, number):
    for where, stall in STALLS:
        relay = StallingRelay(f"/tmp/.X11-unix/X{number}", stall)
        program = Program(args.program, dict(env, DISPLAY=relay.display()), own_bus=False)
        what = f"an X server that stops answering {where}"
        try:
            ended = wait_for(lambda: program.process.poll() is not None
                             or mapped_on(real_display, SPLASH_TITLE), PATIENCE, 0.05)
            if program.process.poll() is None:
                check(ended, f"{what}: the program ends within {PATIENCE:.0f} s or its splash is "
                      f"there ({taken(time.monotonic() - program.started, PATIENCE)})")
                print(f"     {what}: the splash is there")
                continue
            output = program.process.stdout.read().strip()
            status = program.process.returncode
            check(status == 1 and len(output.splitlines()) == 1 and "antwortet nicht" in output,
                  f"{what}: status 1 and one line ({status}): {output}")
        finally:
            program.stop()
            relay.close()


@scenario()
def stalled_compositor(args, env, root):
    """A Wayland compositor beside the X server that never answers, or whose queue of connections
    is full: the program does not wait for it, and its windows open on X."""
    with bare_x_server(env) as name:
        compositors_stalled(args, dict(env, DISPLAY=name), root)


def compositors_stalled(args, env, root):
    silent = socket.socket(socket.AF_UNIX)
    silent.bind(os.path.join(root, "wayland-silent"))
    silent.listen(8)
    full = socket.socket(socket.AF_UNIX)
    full.bind(os.path.join(root, "wayland-full"))
    full.listen(0)
    waiting = []
    for _ in range(8):
        waiting.append(socket.socket(socket.AF_UNIX))
        waiting[-1].setblocking(False)
        try:
            waiting[-1].connect(os.path.join(root, "wayland-full"))
        except BlockingIOError:
            break
    kept = []
    threading.Thread(target=lambda: kept.extend(iter(silent.accept, None)), daemon=True).start()
    try:
        for name, what in (("wayland-silent", "a compositor that never answers"),
                           ("wayland-full", "a compositor whose queue of connections is full")):
            program = Program(args.program, dict(env, WAYLAND_DISPLAY=os.path.join(root, name)),
                              own_bus=False)
            try:
                started = time.monotonic()
                lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), PATIENCE, 0.05)
                check(lexicon, f"{what} beside X: the lexicon window opens on X "
                      f"({taken(time.monotonic() - started, PATIENCE)})")
            finally:
                program.stop()
    finally:
        for end in [silent, full] + waiting:
            end.close()


if __name__ == "__main__":
    sys.exit(main("program", needs=NEEDS))
