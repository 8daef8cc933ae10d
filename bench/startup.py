#!/usr/bin/python3
"""Start-up benchmark: time from process start to the first window being mapped and peak resident
memory, for the program and for two floors built in the same tree: a bare Qt window, and the same
window holding one text box and one label (what any Qt program that shows text pays). For the
program also the time from the splash being mapped to the lexicon window being mapped.

The three are started in turn, round after round (A B C, B C A, C A B, ...), with a pause between starts
(back-to-back starts make the next QApplication slower), in one Xvfb without a window manager, so
windows are mapped straight onto the root and every MapNotify is seen there. Prints medians and
the ratios against both floors, each the median of the rounds' own ratios.
"""

import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support",
                                "e2e"))
import harness  # noqa: E402

PAUSE = 0.3  # seconds between one program's end and the next start
LEXICON_TITLE = "ZORVANO - Zwinkerbuch"


def start_xvfb():
    """Xvfb on a free display, as the real-window tests start it, and a connection to it."""
    server, name = harness.start_xvfb("-screen", "0", "1280x1024x24")
    return server, name, xdisplay.Display(name)


def program_environment(display):
    """The environment the programs run in, and its home, a fresh private folder: this one's
    without Qt's, XDG's and D-Bus's settings, on the given X display, with no session bus."""
    home = tempfile.mkdtemp(prefix="zw-bench-")
    os.chmod(home, 0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "DBUS_"))}
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb",
               DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    return env, home


def window_name(connection, window):
    try:
        name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
    except Exception:
        return ""
    if not name:
        return ""
    value = name.value
    return value.decode("utf-8") if isinstance(value, bytes) else str(value)


def cpu_time(pid):
    """Milliseconds the process's threads have run on a processor so far: less disturbed by other
    work on the machine than the time on the clock."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except OSError:
        pass
    return total / 1e6


def reload(binary):
    """Drops the file's pages from the page cache and reads the file again from start to end, as
    installing it does: the blocks the page cache holds it in (the kernel maps a whole block, up to
    1 MiB, around a page touched) are then the same in every round, not whatever the rounds before
    left, and no start waits for the disk."""
    fd = os.open(binary, os.O_RDONLY)
    try:
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        while os.read(fd, 1 << 20):
            pass
    finally:
        os.close(fd)


def resident(pid):
    """MiB resident now: anonymous (heap, stacks), file-backed (code, data, fonts) and shared
    (the windows' back buffers shared with the X server)."""
    fields = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("RssAnon", "RssFile", "RssShmem"):
                    fields[key] = int(value.split()[0]) / 1024
    except OSError:
        pass
    return tuple(fields.get(k, float("nan")) for k in ("RssAnon", "RssFile", "RssShmem"))


def one_run(binary, env, connection, wait_for_lexicon):
    """Milliseconds to the first map, peak resident MiB, milliseconds from the first map to the
    lexicon window's (nan unless asked for), processor milliseconds to the first map,
    milliseconds to the first window's first paint (the X server's first damage to it: its
    contents drawn), and the anonymous, file-backed and shared MiB resident once settled."""
    reload(binary)
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    while connection.pending_events():
        connection.next_event()

    started = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    first_map = lexicon_map = first_paint = None
    first_window = None
    cpu = float("nan")
    deadline = started + 15
    while time.monotonic() < deadline:
        if first_paint and (lexicon_map or not wait_for_lexicon):
            break
        select.select([connection.fileno()], [], [], 0.05)
        while connection.pending_events():
            event = connection.next_event()
            now = time.monotonic()
            if event.type == X.CreateNotify:
                # Reports the window's first drawing; the program's windows have no background
                # of the server's to clear, so mapping one draws nothing.
                try:
                    event.window.damage_create(damage.DamageReportNonEmpty)
                except Exception:
                    pass
                connection.flush()
            elif event.type == connection.extension_event.DamageNotify:
                if first_paint is None and first_window == event.drawable.id:
                    first_paint = now
            elif event.type == X.MapNotify:
                if first_map is None:
                    first_map = now
                    first_window = event.window.id
                    cpu = cpu_time(process.pid)
                elif window_name(connection, event.window) == LEXICON_TITLE:
                    lexicon_map = now
    time.sleep(0.3)  # let it settle before reading its memory
    kinds = resident(process.pid)
    process.terminate()
    _, _, usage = os.wait4(process.pid, 0)
    time.sleep(PAUSE)
    startup = (first_map - started) * 1000 if first_map else float("nan")
    splash = (lexicon_map - first_map) * 1000 if lexicon_map and first_map else float("nan")
    paint = (first_paint - started) * 1000 if first_paint else float("nan")
    return (startup, usage.ru_maxrss / 1024, splash, cpu, paint) + kinds


FIGURES = (("start to first map (ms)", 0), ("processor time to it (ms)", 3),
           ("start to first paint (ms)", 4), ("peak resident memory (MiB)", 1),
           ("  anonymous, settled (MiB)", 5), ("  file-backed, settled (MiB)", 6),
           ("  shared, settled (MiB)", 7))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True, help="the bare Qt window")
    parser.add_argument("--text-floor", required=True, help="the window with a text box and a label")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of the program, started in every round too")
    parser.add_argument("--runs", type=int, default=15, help="rounds, each starting every one")
    parser.add_argument("--most-first-map", type=float, metavar="RATIO",
                        help="fail where a build's start to its first map is more than RATIO "
                             "times the text floor's")
    args = parser.parse_args()

    server, name, connection = start_xvfb()
    connection.damage_query_version()
    env, home = program_environment(name)
    programs = [("zwinkerbuch", args.program)] + [tuple(c.split("=", 1)) for c in args.compare]
    contenders = [("bare window", args.bare, False), ("text floor", args.text_floor, False)]
    contenders += [(label, binary, True) for label, binary in programs]
    runs = {label: [] for label, _, _ in contenders}
    try:
        for label, binary, lexicon in contenders:
            one_run(binary, env, connection, lexicon)  # warm the caches
        for round_ in range(args.runs):
            # Each round in another order, so that none always runs after the same one.
            shift = round_ % len(contenders)
            for label, binary, lexicon in contenders[shift:] + contenders[:shift]:
                runs[label].append(one_run(binary, env, connection, lexicon))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)

    def ratio(label, i, floor):
        # Each round's own ratio, then their median: the programs of a round start within a few
        # seconds of each other, so a stretch where the machine is slow weighs on all of them.
        return statistics.median(o[i] / f[i] for o, f in zip(runs[label], runs[floor]))

    def median(label, i):
        return statistics.median(r[i] for r in runs[label])

    print(f"medians over {args.runs} interleaved rounds (ratios: the median of each round's ratio;"
          f" every program's file evicted from the page cache and read again before it starts)")
    print(f"{'':30}{'bare window':>12}{'text floor':>12}"
          + "".join(f"{label:>14}{'/ bare':>8}{'/ floor':>8}" for label, _ in programs))
    for figure, i in FIGURES:
        print(f"{figure:30}{median('bare window', i):12.1f}{median('text floor', i):12.1f}"
              + "".join(f"{median(label, i):14.1f}{ratio(label, i, 'bare window'):8.2f}"
                        f"{ratio(label, i, 'text floor'):8.2f}" for label, _ in programs))
    for label, _ in programs:
        splashes = sorted(r[2] for r in runs[label])
        print(f"{'splash to lexicon (ms)':30}{label:>24}{statistics.median(splashes):14.1f}"
              f"   range {splashes[0]:.1f} to {splashes[-1]:.1f}")
    most = args.most_first_map
    over = [label for label, _ in programs if most and not ratio(label, 0, "text floor") <= most]
    for label in over:
        print(f"FAIL: {label} takes more than {most:.2f} times the text floor's time from its "
              f"start to its first window mapped")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
