#!/usr/bin/python3
"""Start-up benchmark: time from process start to the first window being mapped and peak resident
memory, for the program and for a bare Qt window built in the same tree; and the time from the
splash being mapped to the lexicon window being mapped. Medians over several runs, in one Xvfb
without a window manager, so windows are mapped straight onto the root and every MapNotify is
seen there.
"""

import argparse
import os
import select
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay


def start_xvfb():
    number = next(n for n in range(120, 220) if not os.path.exists(f"/tmp/.X{n}-lock"))
    name = f":{number}"
    server = subprocess.Popen(["Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            return server, name, xdisplay.Display(name)
        except Exception:
            time.sleep(0.05)
    raise RuntimeError("Xvfb did not start")


def window_name(connection, window):
    try:
        name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
    except Exception:
        return ""
    if not name:
        return ""
    value = name.value
    return value.decode("utf-8") if isinstance(value, bytes) else str(value)


def one_run(binary, env, connection, wait_for_lexicon):
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    while connection.pending_events():
        connection.next_event()

    started = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    first_map = lexicon_map = None
    deadline = started + 15
    done = False
    while not done and time.monotonic() < deadline:
        select.select([connection.fileno()], [], [], 0.05)
        while connection.pending_events():
            event = connection.next_event()
            if event.type != X.MapNotify:
                continue
            now = time.monotonic()
            if first_map is None:
                first_map = now
                done = not wait_for_lexicon
            elif window_name(connection, event.window) == "ZORVANO - Zwinkerbuch":
                lexicon_map = now
                done = True
    time.sleep(0.3)  # let it settle before reading its memory
    process.terminate()
    _, _, usage = os.wait4(process.pid, 0)
    startup = (first_map - started) * 1000 if first_map else float("nan")
    splash = (lexicon_map - first_map) * 1000 if lexicon_map and first_map else float("nan")
    return startup, usage.ru_maxrss / 1024, splash


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    server, name, connection = start_xvfb()
    home = tempfile.mkdtemp(prefix="zw-bench-")
    os.chmod(home, 0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "DBUS_"))}
    env.update(DISPLAY=name, HOME=home, XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb",
               DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    try:
        results = {}
        for label, binary, lexicon in (("bare Qt window", args.bare, False),
                                       ("zwinkerbuch", args.program, True)):
            one_run(binary, env, connection, lexicon)  # warm the caches
            runs = [one_run(binary, env, connection, lexicon) for _ in range(args.runs)]
            results[label] = [statistics.median(r[i] for r in runs) for i in range(3)]
    finally:
        server.terminate()
        server.wait()

    bare, ours = results["bare Qt window"], results["zwinkerbuch"]
    print(f"medians over {args.runs} runs")
    print(f"{'':28}{'bare Qt window':>16}{'zwinkerbuch':>14}{'ratio':>8}")
    print(f"{'start to first map (ms)':28}{bare[0]:16.1f}{ours[0]:14.1f}{ours[0] / bare[0]:8.2f}")
    print(f"{'peak resident memory (MiB)':28}{bare[1]:16.1f}{ours[1]:14.1f}{ours[1] / bare[1]:8.2f}")
    print(f"{'splash to lexicon (ms)':28}{'':16}{ours[2]:14.1f}")


if __name__ == "__main__":
    main()
