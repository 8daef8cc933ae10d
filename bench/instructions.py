#!/usr/bin/python3
"""Instructions each program runs from its start until its event loop starts, counted by
callgrind: by then the program has built every window and asked for the splash to be shown, the
floors their one window. Unlike times, the counts come out the same in every run on a machine,
whatever else it is doing, so a change of a few per cent shows."""

import argparse
import os
import re
import shutil
import subprocess
import time

from startup import program_environment, start_xvfb


def instructions(binary, env, folder):
    """Instructions up to QCoreApplication::exec(), read from callgrind's dump made on entering it."""
    out = os.path.join(folder, os.path.basename(binary))
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--dump-before=QCoreApplication::exec*",
         f"--callgrind-out-file={out}", binary],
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
        raise RuntimeError(f"{binary}: no count of instructions up to the event loop")
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True, help="the bare Qt window")
    parser.add_argument("--text-floor", required=True, help="the window with a text box and a label")
    args = parser.parse_args()

    # The connection is kept open: the server starts afresh whenever its last client leaves.
    server, name, connection = start_xvfb()
    env, home = program_environment(name)
    try:
        bare, floor, ours = (instructions(binary, env, home)
                             for binary in (args.bare, args.text_floor, args.program))
    finally:
        connection.close()
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{'instructions to exec() (M)':28}{bare / 1e6:12.1f}{floor / 1e6:12.1f}"
          f"{ours / 1e6:13.1f}{ours / bare:8.2f}{ours / floor:9.2f}   callgrind, one run each")


if __name__ == "__main__":
    main()
