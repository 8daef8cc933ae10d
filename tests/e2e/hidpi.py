#!/usr/bin/python3
"""The real program on screens of twice the pixel density, and what it gives the window manager.

Under QT_SCALE_FACTOR=2 (on Xvfb with openbox) the splash is the banner's 329 x 197 logical
pixels, 658 x 394 on the screen, and shows the picture drawn at that density: a 1x picture
enlarged to twice its size is made of 2 x 2 blocks of one colour each, a 2x drawing is not. At
both scales every window carries the icon in each size desktops ask for (_NET_WM_ICON), so task
bars and switchers on dense screens are not left to enlarge a small one: at 1x the six renderings
16 to 256 as they are, at 2x the sizes Qt asks for there (twice 16 to 128: 32 to 256).

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import argparse
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window import (LEXICON_TITLE, SKIP, SPLASH_TITLE, Display, Program,  # noqa: E402
                         check, crop, failures, isolated_environment, wait_for)

TOOLS = ["Xvfb", "openbox", "xwininfo", "xprop", "wmctrl", "import", "/usr/bin/convert"]
ICON_SIZES = {
    1: ["16 x 16", "32 x 32", "48 x 48", "64 x 64", "128 x 128", "256 x 256"],
    2: ["32 x 32", "64 x 64", "96 x 96", "128 x 128", "256 x 256"],
}


def icon_sizes(program, window):
    """The sizes of the icons a window carries, read in full (xprop stops at 64 kB by default)."""
    icons = program.x("xprop", "-len", "16777216", "-id", window, "_NET_WM_ICON").stdout
    return sorted(set(re.findall(r"Icon \((\d+ x \d+)\)", icons)), key=lambda s: int(s.split()[0]))


def sharpest_step(pixels, width):
    """The largest difference of one colour channel between two neighbours in a row."""
    return max(max(abs(a - b) for a, b in zip(pixels[i], pixels[i + 1]))
               for i in range(len(pixels) - 1) if (i + 1) % width)


def at_scale(args, scale):
    root, _, env = isolated_environment(f"zw-e2e-scale{scale}-", keep_bus=False)
    env["QT_SCALE_FACTOR"] = str(scale)
    display = Display(env)
    try:
        program = Program(args.program, env, own_bus=False)
        try:
            splash = wait_for(lambda: program.mapped(SPLASH_TITLE), 20)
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
                program.x("wmctrl", "-i", "-c", lexicon)
                program.ended(10)
        finally:
            program.stop()
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True, help="folder for screenshots")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"cannot run the scaled real-window test: missing {', '.join(missing)}")
        return 1 if os.environ.get("CI") else SKIP
    for scale in (1, 2):
        at_scale(args, scale)
    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
