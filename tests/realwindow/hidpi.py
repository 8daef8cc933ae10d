#!/usr/bin/python3
"""The real program on screens of twice the pixel density, and what it gives the window manager.

Under QT_SCALE_FACTOR=2 (on Xvfb with openbox) the splash is the banner's 329 x 197 logical
pixels, 658 x 394 on the screen, and shows the picture drawn at that density: a 1x picture
enlarged to twice its size is made of 2 x 2 blocks of one colour each, a 2x drawing is not. At
both scales every window carries the icon in each size desktops ask for (_NET_WM_ICON), so task
bars and switchers on dense screens are not left to enlarge a small one: at 1x the renderings 16
to 64 as they are, at 2x the sizes Qt asks for there (twice those: 32 to 128). The 2x pictures lie
apart in the program's file: on a 1x screen none of their pages is resident up to the lexicon
window, on a 2x screen they are read. The lexicon window is drawn without Qt's pool of threads
(one pooled thread at most: each holds a stack and a memory arena).

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import functools
import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
from harness import (LEXICON_TITLE, SPLASH_TITLE, Program, check, crop, main,  # noqa: E402
                     scenario, wait_for)

NEEDS = ("display", "xwininfo", "xprop", "wmctrl", "import", "/usr/bin/convert", "readelf")
ICON_SIZES = {
    1: ["16 x 16", "32 x 32", "48 x 48", "64 x 64"],
    2: ["32 x 32", "64 x 64", "96 x 96", "128 x 128"],
}
APART = ".lrodata"  # the section of the 2x pictures


def section(binary, name):
    """The address and size of a section of an ELF file, or None."""
    out = subprocess.run(["readelf", "-SW", binary], capture_output=True, text=True).stdout
    match = re.search(r"\]\s+" + re.escape(name)
                      + r"\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", out)
    return (int(match.group(1), 16), int(match.group(2), 16)) if match else None


def pool_threads(pid):
    """How many of the process's threads are Qt's pooled threads."""
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                names.append(f.read().strip())
        except OSError:
            pass  # the thread ended meanwhile
    return names.count("Thread (pooled)")


def resident_pages(pid, binary, address, size):
    """How many of the pages of the program's file from address (as the file names it) on, size
    bytes, are resident in the process: the present bit of each page in /proc/PID/pagemap."""
    path = os.path.realpath(binary)
    with open(f"/proc/{pid}/maps") as f:
        starts = [int(line.split("-")[0], 16) for line in f
                  if line.split()[-1] == path and int(line.split()[2], 16) == 0]
    base = starts[0]  # a position-independent program: the file's first mapping is its base
    page = os.sysconf("SC_PAGE_SIZE")
    first, last = (base + address) // page, (base + address + size - 1) // page
    with open(f"/proc/{pid}/pagemap", "rb") as f:
        f.seek(first * 8)
        entries = f.read((last - first + 1) * 8)
    return sum(1 for (entry,) in struct.iter_unpack("<Q", entries) if entry >> 63)


def icon_sizes(program, window):
    """The sizes of the icons a window carries, read in full (xprop stops at 64 kB by default)."""
    icons = program.x("xprop", "-len", "16777216", "-id", window, "_NET_WM_ICON").stdout
    return sorted(set(re.findall(r"Icon \((\d+ x \d+)\)", icons)), key=lambda s: int(s.split()[0]))


def sharpest_step(pixels, width):
    """The largest difference of one colour channel between two neighbours in a row."""
    return max(max(abs(a - b) for a, b in zip(pixels[i], pixels[i + 1]))
               for i in range(len(pixels) - 1) if (i + 1) % width)


def started_with_splash(args, env):
    """The program, started, with its splash once seen (None if not). The splash shows for a
    second from when it is made: a loaded machine can map it late and a look miss it, so a start
    whose lexicon window comes with no splash seen is made once more."""
    for attempt in range(2):
        program = Program(args.program, env, own_bus=False)
        seen = wait_for(lambda: program.mapped(SPLASH_TITLE)
                        or (program.mapped(LEXICON_TITLE) and "missed"), 20)
        if seen and seen != "missed":
            return program, seen
        if attempt == 0:
            program.stop()
    return program, None


def at_scale(args, env, scale):
    """At that scale: the icon's sizes on the splash and the lexicon window, the 2x pictures read
    or not, the lexicon window drawn without a pool of threads; at 2x the splash's size and
    sharpness."""
    env["QT_SCALE_FACTOR"] = str(scale)
    program, splash = started_with_splash(args, env)
    try:
        if not check(splash, f"scale {scale}: the splash is mapped"):
            return
        check(icon_sizes(program, splash) == ICON_SIZES[scale],
              f"scale {scale}: the splash carries the icon in every size "
              f"{icon_sizes(program, splash)}")
        if scale == 2:
            time.sleep(0.2)
            info = program.info(splash)
            width, height = info.get("width"), info.get("height")
            check((width, height) == (658, 394),
                  f"scale 2: the splash is 658 x 394 screen pixels ({width} x {height})")
            shot = os.path.join(args.out, "splash-2x.png")
            program.screenshot(splash, shot)
            # The title, at 50 to 280 and 38 to 90 of the banner's logical pixels.
            step = sharpest_step(crop(shot, 100, 76, 460, 104), 460)
            check(step > 128, f"scale 2: the banner is drawn at 2x, not 1x enlarged (its "
                  f"title's sharpest step is {step} of 255)")
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if check(lexicon, f"scale {scale}: the lexicon window is mapped"):
            check(icon_sizes(program, lexicon) == ICON_SIZES[scale],
                  f"scale {scale}: the lexicon window carries the icon in every size "
                  f"{icon_sizes(program, lexicon)}")
            apart = section(args.program, APART)
            if check(apart, f"the 2x pictures lie apart, in {APART}"):
                resident = resident_pages(program.process.pid, args.program, *apart)
                if scale == 1:
                    check(resident == 0, f"scale 1: none of the 2x pictures' pages is resident "
                          f"up to the lexicon window ({resident})")
                else:
                    check(resident > 0, f"scale 2: the 2x pictures are read ({resident} pages)")
            time.sleep(0.5)  # drawn by then
            pooled = pool_threads(program.process.pid)
            check(pooled <= 1, f"scale {scale}: the lexicon window is drawn without a pool of "
                  f"threads ({pooled} pooled threads)")
            program.x("wmctrl", "-i", "-c", lexicon)
            program.ended(10)
    finally:
        program.stop()


for scale in (1, 2):
    scenario(name=f"icons_and_pictures_at_{scale}x")(functools.partial(at_scale, scale=scale))


if __name__ == "__main__":
    sys.exit(main("program", "out", needs=NEEDS))
