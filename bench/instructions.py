#!/usr/bin/python3
"""Instructions each program runs from its start until it first handles events, counted by
callgrind: by then the program has built every window and asked for the splash to be shown, the
floors their one window. Unlike times, the counts come out the same in every run on a machine,
whatever else it is doing, so a change of a few per cent shows.

Qt handles events once as it shows a splash-type window, before the event loop starts: the count
ends at the first QCoreApplication::processEvents or ::exec, whichever comes first. Counted up to
exec alone, the program's count would hold what the events handled while the splash is shown run,
under callgrind's slowness the splash's whole second and the lexicon window's first paint."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

from startup import program_environment, start_xvfb


def instructions(binary, env, folder, label):
    """Instructions up to the first QCoreApplication::processEvents() or exec(), read from
    callgrind's first dump, made on entering either. Each label's dumps have files of their own:
    builds of the program share its file's name."""
    out = os.path.join(folder, f"callgrind.{label}")
    for left in (out, out + ".1"):
        if os.path.exists(left):
            os.remove(left)
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--dump-before=QCoreApplication::exec*",
         "--dump-before=QCoreApplication::processEvents*", f"--callgrind-out-file={out}", binary],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dump = out + ".1"
    try:
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            if os.path.exists(dump):
                time.sleep(0.5)  # callgrind writes the dump, then goes on
                with open(dump) as f:
                    match = re.search(r"^summary: (\d+)", f.read(), re.M)
                if match:
                    return int(match.group(1))
            if process.poll() is not None:
                break
            time.sleep(0.1)
        raise RuntimeError(f"{binary}: no count of instructions up to the first events handled")
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True, help="the bare Qt window")
    parser.add_argument("--text-floor", required=True, help="the window with a text box and a label")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of the program, counted too")
    parser.add_argument("--most", type=float, metavar="RATIO",
                        help="fail where a build's count is more than RATIO times the text floor's")
    args = parser.parse_args()
    programs = [("zwinkerbuch", args.program)] + [tuple(c.split("=", 1)) for c in args.compare]

    # The connection is kept open: the server starts afresh whenever its last client leaves.
    server, name, connection = start_xvfb()
    env, home = program_environment(name)
    try:
        bare, floor = (instructions(binary, env, home, label)
                       for label, binary in (("bare", args.bare), ("floor", args.text_floor)))
        counts = [(label, instructions(binary, env, home, f"build-{i}"))
                  for i, (label, binary) in enumerate(programs)]
    finally:
        connection.close()
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{'instructions to events (M)':30}{bare / 1e6:12.2f}{floor / 1e6:12.2f}"
          + "".join(f"{ours / 1e6:14.2f}{ours / bare:8.2f}{ours / floor:8.3f}"
                    for _, ours in counts) + "   callgrind, one run each")
    over = [label for label, ours in counts if args.most and ours / floor > args.most]
    for label in over:
        print(f"FAIL: {label} runs more than {args.most:.2f} times the text floor's instructions "
              f"to its first events")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
