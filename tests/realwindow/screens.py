#!/usr/bin/python3
"""The real program on X screens of each colour depth, and beside a desktop panel.

On Xvfb screens of 8, 15, 16 and 24 bits of colour it refuses only the 8-bit one (a colour
palette, on which Qt paints nothing), in one line and with status 1; on the others its lexicon
window appears. With a panel along the top and the left edge of the screen (a dock window that
reserves the space with _NET_WM_STRUT_PARTIAL, as desktop panels do), the lexicon window is centred
in the area the panel leaves free, not on the whole screen. On an X screen split into two RandR
monitors, the lexicon window opens centred on the primary one; moved to the other, the about
window and the quiz open centred on that one.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import functools
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
from harness import (ABOUT_TITLE, LEXICON_TITLE, SCREEN, TRAINING_TITLE, Program,  # noqa: E402
                     check, main, run, scenario, wait_for)
from harness import TOOL_PATIENCE  # noqa: E402

NEEDS = ("display", "xlib", "xwininfo", "xprop", "wmctrl")

# Screen depth, and whether the program starts on it.
DEPTHS = [
    (8, False),
    (15, True),
    (16, True),
    (24, True),
]

# The panel: along the top edge, and along the left edge below it, in pixels.
PANEL_TOP = 240
PANEL_LEFT = 160


def on_screen_of_depth(args, env, depth, starts):
    """On a screen of that depth the lexicon window appears, or the program refuses the screen in
    one line, with status 1."""
    program = Program(args.program, env, own_bus=False)
    try:
        if starts:
            lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20, 0.05)
            check(lexicon is not None and program.process.poll() is None,
                  f"{depth}-bit screen: the lexicon window appears")
            status = None
        else:
            status = program.ended(10)
    finally:
        output = program.stop()
    if not starts:
        lines = output.splitlines()
        check(status == 1, f"{depth}-bit screen: refused with status 1 ({status})")
        check(len(lines) == 1 and f"{depth}-Bit" in output,
              f"{depth}-bit screen: saying so in one line: {output[:300]!r}")


for depth, starts in DEPTHS:
    scenario(name=f"screen_of_{depth}_bits", depth=depth)(
        functools.partial(on_screen_of_depth, depth=depth, starts=starts))


class Panel:
    """A dock window that reserves the top and left edges of the screen, as a panel does."""

    def __init__(self, name):
        from Xlib import X, display
        self.display = display.Display(name)
        screen = self.display.screen()
        self.window = screen.root.create_window(
            0, 0, SCREEN[0], PANEL_TOP, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=screen.black_pixel, override_redirect=False)
        atom = self.display.intern_atom
        cardinal = atom("CARDINAL")
        self.window.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                                    [atom("_NET_WM_WINDOW_TYPE_DOCK")])
        self.window.map()
        self.display.sync()
        # The struts are set once the window manager manages the dock (it has given it WM_STATE),
        # so it hears of them as a change whether or not it had looked at the window before.
        wm_state = atom("WM_STATE")
        wait_for(lambda: self.window.get_full_property(wm_state, X.AnyPropertyType) is not None,
                 TOOL_PATIENCE, 0.05)
        # left, right, top, bottom; then the start and end of each strut along its edge.
        strut = [PANEL_LEFT, 0, PANEL_TOP, 0,
                 PANEL_TOP, SCREEN[1] - 1, 0, 0, 0, SCREEN[0] - 1, 0, 0]
        self.window.change_property(atom("_NET_WM_STRUT_PARTIAL"), cardinal, 32, strut)
        self.window.change_property(atom("_NET_WM_STRUT"), cardinal, 32, strut[:4])
        self.display.sync()

    def close(self):
        self.window.destroy()
        self.display.close()


def work_area(env):
    """The first desktop's work area as the window manager announces it: x, y, width, height."""
    out = run("xprop", "-root", "_NET_WORKAREA", env=env).stdout
    values = [int(v) for v in out.partition("=")[2].replace(",", " ").split()[:4]]
    return tuple(values) if len(values) == 4 else None


@scenario()
def beside_a_panel(args, env):
    """Beside a panel along the top and the left edge, the lexicon window is centred in the area
    the panel leaves free."""
    panel = None
    try:
        panel = Panel(env["DISPLAY"])
        expected = (PANEL_LEFT, PANEL_TOP, SCREEN[0] - PANEL_LEFT, SCREEN[1] - PANEL_TOP)
        area = wait_for(lambda: work_area(env) == expected and work_area(env), TOOL_PATIENCE,
                        0.05)
        if not check(area, f"the panel leaves the work area {expected}: {work_area(env)}"):
            return
        program = Program(args.program, env, own_bus=False)
        try:
            lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20, 0.05)
            if not check(lexicon, "beside a panel: the lexicon window appears"):
                return
            time.sleep(0.3)  # the window manager has framed and placed it
            info = program.info(lexicon)
        finally:
            program.stop()
        # The window is placed by its frame, which the window manager adds around it: its middle
        # may lie off the area's middle by half the frame, a few dozen pixels at most. Centred on
        # the whole screen instead, it would lie 80 and 120 pixels off.
        middle = (info["x"] + info["width"] // 2, info["y"] + info["height"] // 2)
        centre = (area[0] + area[2] // 2, area[1] + area[3] // 2)
        off = (middle[0] - centre[0], middle[1] - centre[1])
        check(abs(off[0]) <= 30 and abs(off[1]) <= 30,
              f"the lexicon window is centred in the work area: its middle is {middle}, "
              f"off the area's {centre} by {off}")
    finally:
        if panel:
            panel.close()


# Two monitors side by side, the left one primary: x, y, width, height.
MONITORS = [(0, 0, 1280, 1024), (1280, 0, 1280, 1024)]


def split_into_monitors(env):
    """Splits the X screen into the two monitors, as RandR 1.5 describes monitors; the screen's
    one output goes to the right one."""
    for name, (x, y, width, height), outputs in (("right", MONITORS[1], "screen"),
                                                  ("*left", MONITORS[0], "none")):
        run("xrandr", "--setmonitor", name, f"{width}/338x{height}/270+{x}+{y}", outputs, env=env)
    return run("xrandr", "--listmonitors", env=env).stdout


def off_centre(info, monitor):
    """How far a window's middle lies from a monitor's middle, x and y."""
    middle = (info["x"] + info["width"] // 2, info["y"] + info["height"] // 2)
    return (middle[0] - (monitor[0] + monitor[2] // 2), middle[1] - (monitor[1] + monitor[3] // 2))


def centred_on(info, monitor):
    # Placed by its frame, a window may lie off the monitor's middle by half the frame.
    off = off_centre(info, monitor)
    return abs(off[0]) <= 30 and abs(off[1]) <= 30


def placed(program, window, monitor):
    """Where the window is once the window manager has framed and placed it: as soon as it is
    centred on the monitor, or after five seconds wherever it is then."""
    wait_for(lambda: centred_on(program.info(window), monitor), 5, 0.05)
    return program.info(window)


@scenario("xrandr", "xdotool", size=(MONITORS[1][0] + MONITORS[1][2], MONITORS[0][3]))
def on_two_monitors(args, env):
    """On an X screen split into two monitors, the lexicon window opens centred on the primary
    one; moved to the other, the about window and the quiz open centred on that one, and moved
    back, the about window opens on the first again."""
    monitors = split_into_monitors(env)
    if not check("Monitors: 2" in monitors, f"the X screen holds two monitors: {monitors!r}"):
        return
    program = Program(args.program, env, own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20, 0.05)
        if not check(lexicon, "two monitors: the lexicon window appears"):
            return
        info = placed(program, lexicon, MONITORS[0])
        check(centred_on(info, MONITORS[0]),
              f"the lexicon window opens centred on the primary monitor: {info}, off its "
              f"middle by {off_centre(info, MONITORS[0])}")

        program.x("wmctrl", "-i", "-r", lexicon, "-e", "0,1600,200,-1,-1")
        moved = wait_for(lambda: program.info(lexicon)["x"] >= MONITORS[1][0], 5, 0.05)
        if not check(moved, f"the lexicon window is moved to the second monitor: "
                            f"{program.info(lexicon)}"):
            return

        program.x("xdotool", "windowactivate", "--sync", lexicon)
        program.keys("F1")
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 10, 0.05)
        if check(about, "F1 opens the about window"):
            info = placed(program, about, MONITORS[1])
            check(centred_on(info, MONITORS[1]),
                  f"the about window opens centred on the lexicon window's monitor: {info}, "
                  f"off its middle by {off_centre(info, MONITORS[1])}")
            program.x("wmctrl", "-i", "-c", about)
            wait_for(lambda: not program.mapped(ABOUT_TITLE), 5, 0.05)

        # "Datei", then its first item, "Vokabeln pauken".
        program.x("xdotool", "windowactivate", "--sync", lexicon)
        program.keys("F10", "Down", "Return")
        quiz = wait_for(lambda: program.mapped(TRAINING_TITLE), 10, 0.05)
        if check(quiz, "Vokabeln pauken opens the quiz"):
            info = placed(program, quiz, MONITORS[1])
            check(centred_on(info, MONITORS[1]),
                  f"the quiz opens centred on the lexicon window's monitor: {info}, off its "
                  f"middle by {off_centre(info, MONITORS[1])}")
            program.x("wmctrl", "-i", "-c", quiz)
            wait_for(lambda: program.mapped(LEXICON_TITLE), 5, 0.05)

        # Back on the first monitor, the about window opens there again.
        program.x("wmctrl", "-i", "-r", lexicon, "-e", "0,100,200,-1,-1")
        wait_for(lambda: program.info(lexicon)["x"] < MONITORS[1][0], 5, 0.05)
        program.x("xdotool", "windowactivate", "--sync", lexicon)
        program.keys("F1")
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 10, 0.05)
        if check(about, "F1 opens the about window again"):
            info = placed(program, about, MONITORS[0])
            check(centred_on(info, MONITORS[0]),
                  f"and it opens centred on the first monitor, where the lexicon window is "
                  f"now: {info}, off its middle by {off_centre(info, MONITORS[0])}")
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main("program", needs=NEEDS))
