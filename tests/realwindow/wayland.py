#!/usr/bin/python3
"""End-to-end test of the windowing platform the program picks, seen from the compositor's side.

Under a headless weston with no X server, the program runs natively on Wayland: weston's own log
of every client request shows the lexicon window's xdg_toplevel, titled, given a buffer that is
attached and committed. With an X server beside the compositor, as on a Wayland desktop with
XWayland, the program opens its windows on X, where the splash is centred, and none on Wayland.
Under a weston that scales its output twice and runs XWayland, the program runs on Wayland,
where its lexicon window is drawn at the output's scale (its buffer has scale 2), not on X,
whose windows the compositor would enlarge from 1x.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import contextlib
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
from harness import (LEXICON_TITLE, SCREEN, SPLASH_TITLE, Display, Program,  # noqa: E402
                     check, main, scenario, wait_for)
from harness import TOOL_PATIENCE, load  # noqa: E402

NEEDS = ("weston", "xwininfo")
SOCKET = "zw-wayland"


class Weston:
    """A headless weston listening on its own socket in the environment's runtime folder; its log
    holds every request of every client."""

    def __init__(self, env, log, scale=1, xwayland=False):
        self.log = log
        if os.path.exists(log):
            os.remove(log)  # weston appends
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--no-config",
             f"--socket={SOCKET}", f"--width={SCREEN[0] * scale}",
             f"--height={SCREEN[1] * scale}", f"--scale={scale}", "--idle-time=0",
             "--logger-scopes=log,proto", f"--log={log}"] + (["--xwayland"] if xwayland else []),
            env={k: v for k, v in env.items() if k != "DISPLAY"},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], SOCKET)),
                        TOOL_PATIENCE, 0.05):
            self.close()
            raise RuntimeError(f"weston did not start within {TOOL_PATIENCE:g} s ({load()})")
        env["WAYLAND_DISPLAY"] = SOCKET
        if xwayland:
            # Weston starts XWayland when the first X client connects, on the display it names.
            display = wait_for(lambda: re.search(r"xserver listening on display (:\d+)",
                                                 self.text()), TOOL_PATIENCE, 0.05)
            if not display:
                self.close()
                raise RuntimeError(f"weston did not offer XWayland within {TOOL_PATIENCE:g} s "
                                   f"({load()})")
            env["DISPLAY"] = display.group(1)

    def text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def shown(self):
        """The titles of the xdg_toplevels that got a buffer attached and committed, in the order
        they first did."""
        return list(self.buffer_scales())

    def buffer_scales(self):
        """The titles of the xdg_toplevels that got a buffer attached and committed, in the order
        they first did, each with the scale its surface's buffer had at that commit."""
        request = re.compile(r"\[proto\] client (\S+)(?: \(PID \d+\))? rq (\w+@\d+)\.(\w+)\((.*)\)$")
        surface_of = {}  # a client's xdg_surface or xdg_toplevel: its wl_surface
        titles = {}  # a client's wl_surface: the title of its toplevel
        attached = set()  # wl_surfaces with a buffer attached since their last commit
        scales = {}  # a client's wl_surface: the buffer scale it last set
        shown = {}
        with open(self.log, errors="replace") as f:
            for line in f:
                m = request.search(line)
                if not m:
                    continue
                client, target, name, arguments = m.groups()
                this = (client, target)
                objects = re.findall(r"\w+@\d+", arguments)
                interface = target.split("@")[0]
                if (interface, name) == ("xdg_wm_base", "get_xdg_surface"):
                    surface_of[(client, objects[0])] = (client, objects[1])
                elif (interface, name) == ("xdg_surface", "get_toplevel"):
                    surface_of[(client, objects[0])] = surface_of.get(this)
                elif (interface, name) == ("xdg_toplevel", "set_title"):
                    titles[surface_of.get(this)] = arguments[1:-1]
                elif (interface, name) == ("xdg_toplevel", "destroy"):
                    titles.pop(surface_of.get(this), None)
                elif (interface, name) == ("wl_surface", "attach"):
                    if arguments.startswith("wl_buffer@"):
                        attached.add(this)
                    else:
                        attached.discard(this)
                elif (interface, name) == ("wl_surface", "set_buffer_scale"):
                    scales[this] = int(arguments)
                elif (interface, name) == ("wl_surface", "commit") and this in attached:
                    attached.discard(this)
                    if this in titles and titles[this] not in shown:
                        shown[titles[this]] = scales.get(this, 1)
        return shown

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def without_platform(env):
    """The isolated environment without any platform or display chosen."""
    for name in ("QT_QPA_PLATFORM", "DISPLAY"):
        env.pop(name, None)
    return env


@scenario()
def wayland_without_x(args, env):
    """Without X, the lexicon window appears on Wayland, titled, with a buffer committed."""
    env = without_platform(env)
    with contextlib.ExitStack() as cleanup:
        weston = Weston(env, os.path.join(args.out, "weston.log"))
        cleanup.callback(weston.close)
        program = Program(args.program, env, own_bus=False)
        cleanup.callback(program.stop_and_log, os.path.join(args.out, "program-wayland.log"))

        wait_for(lambda: LEXICON_TITLE in weston.shown() or program.process.poll() is not None,
                 20, 0.05)
        shown = weston.shown()
        check(LEXICON_TITLE in shown, f"without X, the lexicon window appears on Wayland: {shown}")
        check(program.process.poll() is None, "and the program runs until it is stopped")
        # A headless weston has no input devices and no way to ask a window to close: the
        # program is stopped as the end of a session stops it.
        program.process.terminate()
        program.ended(10)


@scenario("Xvfb", "openbox", "xprop", "wmctrl")
def x_beside_wayland(args, env):
    """With an X server beside the compositor, the windows open on X, the splash centred, and none
    on Wayland."""
    env = without_platform(env)
    with contextlib.ExitStack() as cleanup:
        display = Display(env)
        cleanup.callback(display.close)
        weston = Weston(env, os.path.join(args.out, "weston-beside-x.log"))
        cleanup.callback(weston.close)
        env["XDG_SESSION_TYPE"] = "wayland"
        program = Program(args.program, env, own_bus=False)
        cleanup.callback(program.stop_and_log, os.path.join(args.out, "program-beside-x.log"))

        # The splash lasts a second from its creation; on a busy machine it can be gone before
        # it is seen, so only the lexicon window must be.
        first = wait_for(lambda: program.mapped(SPLASH_TITLE) or program.mapped(LEXICON_TITLE), 20)
        info = program.info(first) if first else {}
        if info.get("name") == SPLASH_TITLE:
            check(abs(info["x"] - (SCREEN[0] - 329) // 2) <= 2
                  and abs(info["y"] - (SCREEN[1] - 197) // 2) <= 2,
                  f"with X beside Wayland, the splash opens on X, centred: {info}")
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 10)
        if check(lexicon, "with X beside Wayland, the lexicon window opens on X"):
            shown = weston.shown()
            check(not shown, f"and no window on Wayland: {shown}")
            program.close_ends(lexicon, "closing the lexicon window")


@scenario("Xwayland")
def scaled_wayland_with_xwayland(args, env):
    """Under a weston scaled twice with XWayland, the lexicon window is drawn on Wayland at the
    output's scale, and none opens on XWayland."""
    env = without_platform(env)
    with contextlib.ExitStack() as cleanup:
        weston = Weston(env, os.path.join(args.out, "weston-scaled.log"), scale=2, xwayland=True)
        cleanup.callback(weston.close)
        env["XDG_SESSION_TYPE"] = "wayland"
        program = Program(args.program, env, own_bus=False)
        cleanup.callback(program.stop_and_log, os.path.join(args.out, "program-scaled.log"))

        wait_for(lambda: LEXICON_TITLE in weston.shown() or program.process.poll() is not None,
                 20, 0.05)
        shown = weston.buffer_scales()
        check(LEXICON_TITLE in shown,
              f"on a Wayland desktop scaled twice, with XWayland, the lexicon window appears on "
              f"Wayland: {shown}")
        check(shown.get(LEXICON_TITLE) == 2,
              f"drawn at the output's scale, 2: {shown.get(LEXICON_TITLE)}")
        on_x = program.windows()
        check(not on_x, f"and no window opens on XWayland: {on_x}")
        program.process.terminate()
        program.ended(10)


if __name__ == "__main__":
    sys.exit(main("program", "out", needs=NEEDS))
