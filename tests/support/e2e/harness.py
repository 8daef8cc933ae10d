"""What the real-window tests share: their scenarios and the one main() that runs them, the
checks each scenario counts, an X server with a window manager, the program under test started
from outside and read over X, its isolated environment and a stand-in xdg-open, X clients of
their own (keys, a clipboard owner, a probe of the server's pauses), screenshots' pixels, and the
policy for a machine that lacks a tool.

A real-window script marks each of its scenarios with @scenario, naming what it needs, and ends
with sys.exit(main(...)) naming its command line's options:

    @scenario("display", "accessibility", "xdotool")
    def quiz_answered_by_mouse(args, env): ...

`script --list` prints its scenarios, one a line, from which CMake makes one CTest entry each,
e2e_SCRIPT.SCENARIO; `script --scenario NAME ...` runs one (each named, when given more than
once), and the script without --scenario runs them all, each in a process of its own.
Exit status of a script: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it,
never on CI).
"""

import argparse
import contextlib
import inspect
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessible  # noqa: E402

SKIP = 77
SCREEN = (1280, 1024)
APPLICATION_TITLE = " ZORVANO - Zwinkerbuch"
LEXICON_TITLE = "ZORVANO - Zwinkerbuch"
SPLASH_TITLE = APPLICATION_TITLE  # the splash has no caption
TRAINING_TITLE = "ZORVANO - Kontakt Training"
ABOUT_TITLE = "Info"

# The most a tool the tests start (Xvfb, openbox, a bus) takes to be ready on a machine busy with
# other builds and tests; on a quiet one it takes well under a second. Waiting on a tool is no
# bound on the program: a run that waits that long fails on what it then finds.
TOOL_PATIENCE = 60.0


def cannot_run(what, missing):
    """Where the machine lacks tools a test needs: names them, and gives the test's exit status,
    a failure on CI (CI set), a skip (SKIP) elsewhere."""
    print(f"cannot run the {what}: missing {', '.join(missing)}")
    return 1 if os.environ.get("CI") else SKIP


class Scenario:
    """One scenario of a script: its function, what it needs, the screen it runs on and the checks
    it has made so far, each (passed, message)."""

    def __init__(self, function, name, needs, depth, size, styled, scales):
        self.function, self.name, self.needs = function, name, needs
        self.depth, self.size, self.styled, self.scales = depth, size, styled, scales
        self.checks = []

    def failed(self):
        return [message for passed, message in self.checks if not passed]


# The running script's scenarios by name, in the order it marks them, and the one running now.
SCENARIOS = {}
running = None

# The options a script's command line can take, each with its help.
OPTIONS = {
    "program": "the program under test",
    "out": "folder for screenshots and logs",
    "desktop-entry": "the program's desktop entry",
    "page": "the configured publisher's page",
    "editors-mail": "the configured editors' address",
    "author": "the configured author's name",
}


def scenario(*needs, name=None, depth=24, size=SCREEN, styled=False, scales=(1, 1.5)):
    """Makes the function a scenario of the script, by its own name or the one given, needing
    those: tools on PATH, files by their paths, an X server with openbox ("display", of that colour
    depth and size, started for it), a session bus of its own with the accessibility bus on it and
    AT-SPI to read the program ("accessibility", started for it), the X library for clients of the
    test's own ("xlib"). It is called with those of args (the command line), env (the program's
    isolated environment, on the display), record (the stand-in xdg-open's record) and root (the
    temporary root of home and runtime folder) that it names. A styled scenario is also a CTest
    entry under each installed style configuration at each of the scales
    (support/styles/styled.sh)."""
    def marked(function):
        called = name or function.__name__
        if called in SCENARIOS:
            raise ValueError(f"two scenarios named {called}")
        SCENARIOS[called] = Scenario(function, called, needs, depth, size, styled, scales)
        return function
    return marked


def check(condition, message):
    """Prints the check's outcome and counts it for the running scenario."""
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    running.checks.append((bool(condition), message))
    return condition


def load():
    """The machine's load over the last one, five and fifteen minutes, for a message."""
    return "load " + " ".join(f"{figure:.1f}" for figure in os.getloadavg())


def taken(seconds, bound):
    """A time measured against a bound on the program, for a check's message: "2.62 s", or where
    it is past the bound, by how much and at what load."""
    if seconds <= bound:
        return f"{seconds:.2f} s"
    return f"{seconds:.2f} s, {seconds - bound:.2f} s past {bound:g} s at {load()}"


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def wait_for(predicate, timeout, interval=0.01):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


def start_xvfb(*options):
    """Xvfb on a display number of its own choosing (-displayfd: a number picked from lock files
    or sockets can be taken already by a server of another root on the same network), with those
    options; returns the server and its display name."""
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-nolisten", "tcp", *options],
                              pass_fds=(writer,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as announced:
        ready, _, _ = select.select([announced], [], [], TOOL_PATIENCE)
        number = announced.readline().strip() if ready else ""
    if not number.isdigit():
        server.kill()
        server.wait()
        raise RuntimeError(f"Xvfb did not start within {TOOL_PATIENCE:g} s ({load()})")
    return server, f":{number}"


# xdotool's names for the modifiers in "shift+Tab", "ctrl+v".
MODIFIER_KEYS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}


def press_keys(env, *keys, pause=0.0):
    """Presses and releases each key, named as xdotool names them ("F1", "shift+Tab", "ctrl+v"),
    through XTEST on env's display, by a keycode that gives the key unmodified: xdotool chooses
    a keycode's level itself, and on unstable's keymap (xkb-data 2.48) sends F1 as Alt+F1."""
    from Xlib import X, XK, display as xdisplay
    from Xlib.ext import xtest
    client = xdisplay.Display(env["DISPLAY"])

    def unmodified(name):
        keysym = XK.string_to_keysym(MODIFIER_KEYS.get(name, name))
        code = next((code for code, level in client.keysym_to_keycodes(keysym) if level == 0), 0)
        if not keysym or not code:
            raise ValueError(f"no key gives {name!r} unmodified on {env['DISPLAY']}")
        return code

    try:
        for key in keys:
            codes = [unmodified(name) for name in key.split("+")]
            for code in codes:
                xtest.fake_input(client, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(client, X.KeyRelease, code)
            client.sync()
            time.sleep(pause)
    finally:
        client.close()


class Display:
    """Xvfb with openbox on a free display, its screen of that colour depth and size."""

    def __init__(self, env, depth=24, size=SCREEN):
        self.env = env
        self.xvfb, self.name = start_xvfb("-screen", "0", f"{size[0]}x{size[1]}x{depth}")
        env["DISPLAY"] = self.name
        self.wm = self.start_wm()
        # openbox names itself as it starts, and announces the work area once it is ready to
        # manage windows. On a loaded machine it now and then ends as it starts: started again.
        if not wait_for(lambda: all(f"{name}(" in run("xprop", "-root", name, env=env).stdout
                                    for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"))
                        or (self.wm.poll() is not None and setattr(self, "wm", self.start_wm())),
                        TOOL_PATIENCE, 0.05):
            self.close()
            raise RuntimeError(f"openbox did not manage the display within {TOOL_PATIENCE:g} s "
                               f"({load()})")

    def start_wm(self):
        return subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


WRITE_CALLS = ("open", "openat", "creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2",
               "link", "linkat", "symlink", "symlinkat", "unlink", "unlinkat", "truncate")
EXEC_CALLS = ("execve", "execveat")


class Program:
    """The program under test, started in its own session bus, or in the one env names (none, if
    env names none)."""

    def __init__(self, binary, env, trace=None, own_bus=True, log=None):
        command = [binary]
        if trace:
            # Only the traced calls stop the program, so it answers AT-SPI at its own pace.
            command = ["strace", "-f", "--seccomp-bpf", "-qq", "-o", trace,
                       "-e", "trace=" + ",".join(WRITE_CALLS + EXEC_CALLS)] + command
        if own_bus:
            command = ["dbus-run-session", "--"] + command
        self.env = env
        self.started = time.monotonic()
        self.log = open(log, "w") if log else None
        self.process = subprocess.Popen(command, env=env,
                                        stdout=self.log or subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True,
                                        start_new_session=True)

    def x(self, *args):
        return run(*args, env=self.env)

    def windows(self, title=None):
        """The program's top-level windows (they carry a WM_CLASS), those of that title if given."""
        tree = self.x("xwininfo", "-root", "-tree").stdout
        return [m.group(1) for m in re.finditer(r'^\s*(0x[0-9a-f]+) "(.*)": \("zwinkerbuch"', tree,
                                                  re.MULTILINE) if title in (None, m.group(2))]

    def info(self, window):
        out = self.x("xwininfo", "-id", window).stdout
        info = {}
        match = re.search(r'Window id: \S+ "(.*)"', out)
        if match:
            info["name"] = match.group(1)
        for key, pattern in (("x", r"Absolute upper-left X:\s+(-?\d+)"),
                             ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                             ("width", r"Width:\s+(\d+)"), ("height", r"Height:\s+(\d+)")):
            m = re.search(pattern, out)
            if m:
                info[key] = int(m.group(1))
        info["mapped"] = "IsViewable" in out
        return info

    def mapped(self, title=None):
        for window in self.windows(title):
            if self.info(window)["mapped"]:
                return window
        return None

    def click(self, node):
        """Clicks the middle of a control found over AT-SPI."""
        x, y = accessible.centre(node)
        self.x("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.15)
        self.x("xdotool", "click", "1")

    def keys(self, *keys):
        press_keys(self.env, *keys, pause=0.15)

    def icon_sizes(self, window):
        """The sizes of the icons a window carries for the window manager."""
        icons = self.x("xprop", "-id", window, "_NET_WM_ICON").stdout
        return re.findall(r"Icon \((\d+ x \d+)\)", icons)

    def screenshot(self, window, path):
        self.x("import", "-window", window, path)

    def ended(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        if self.log:
            self.log.close()
            return ""
        return self.process.stdout.read()

    def close_ends(self, window, what):
        """Closes window as the window manager does; checks the program then ends with 0."""
        self.x("wmctrl", "-i", "-c", window)
        asked = time.monotonic()
        status = self.ended(10)
        check(status == 0, f"{what} ends the program with status 0 ({status}"
              + ("" if status == 0 else f", after {taken(time.monotonic() - asked, 10)}") + ")")

    def stop_and_log(self, path):
        with open(path, "w") as f:
            f.write(self.stop())


def desktop_entry_value(path, key):
    """The value of key in the desktop entry's main group, its escapes (\\s, \\\\ ...) undone."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r"}
    group = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, equals, value = line.strip().partition("=")
            if name.startswith("["):
                group = name
            elif group == "[Desktop Entry]" and equals and name.strip() == key:
                return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)),
                              value.lstrip())
    return None


def window_class(program, window):
    """The class part of the window's WM_CLASS (instance, class)."""
    match = re.search(r'^WM_CLASS\(STRING\) = "(.*)", "(.*)"$',
                      program.x("xprop", "-id", window, "WM_CLASS").stdout, re.MULTILINE)
    return match.group(2) if match else None


def read_record(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def wait_for_record(path, before):
    return wait_for(lambda: len(read_record(path)) > before, 10, 0.05)


def written_outside(trace, allowed):
    """Paths opened for writing or created, other than devices and the allowed paths."""
    writes = re.compile(r'^(\d+)\s+(\w+)\((?:AT_FDCWD|\d+)?,?\s*"([^"]*)"(.*)\) = (\d+)')
    found = set()
    with open(trace, errors="replace") as f:
        for line in f:
            m = writes.match(line)
            if not m:
                continue
            call, path, rest = m.group(2), m.group(3), m.group(4)
            if call not in WRITE_CALLS:
                continue
            if call in ("open", "openat") and not re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC",
                                                              rest):
                continue
            if path.startswith("/dev/") or any(path.startswith(a) for a in allowed):
                continue
            found.add(f"{call} {path}")
    return sorted(found)


def executed(trace, binary):
    """Every program the traced process and its children ran or tried to run, but the program
    itself once."""
    runs = re.compile(r'^\d+\s+(?:%s)\((?:AT_FDCWD, |\d+, )?"([^"]*)"' % "|".join(EXEC_CALLS))
    found = []
    with open(trace, errors="replace") as f:
        for line in f:
            m = runs.match(line)
            if m:
                found.append(m.group(1))
    if binary in found:
        found.remove(binary)
    return found


def processes_with(variable):
    """Running processes whose environment holds that NAME=value, by id, with their commands."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if variable.encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                found[int(entry)] = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
    return found


def isolated_environment(prefix, keep_bus):
    """A temporary home and runtime folder, and a stand-in xdg-open first on PATH that records
    its arguments: returns the temporary root, the record's path and the program's environment."""
    root = tempfile.mkdtemp(prefix=prefix)
    home, runtime, bin_dir = (os.path.join(root, d) for d in ("home", "runtime", "bin"))
    for folder in (home, runtime, bin_dir):
        os.makedirs(folder, mode=0o700)
    record = os.path.join(home, "xdg-open.record")
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "stubs",
                             "xdg-open"), os.path.join(bin_dir, "xdg-open"))
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o700)

    dropped = ("QT_", "WAYLAND_", "XDG_") + (() if keep_bus else ("DBUS_",))
    env = {k: v for k, v in os.environ.items() if not k.startswith(dropped)}
    # A run under a style configuration (support/styles/styled.sh) keeps the settings it made.
    env.update((k, os.environ[k]) for k in os.environ.get("ZW_STYLED", "").split()
               if k in os.environ)
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_OPEN_RECORD=record,
               PATH=bin_dir + os.pathsep + os.environ["PATH"], QT_QPA_PLATFORM="xcb",
               LANG="C.UTF-8", ASAN_OPTIONS="detect_leaks=0")
    return root, record, env


def window_types(program, window):
    out = program.x("xprop", "-id", window, "_NET_WM_WINDOW_TYPE").stdout
    return re.findall(r"_NET_WM_WINDOW_TYPE_\w+", out)


def active_window(program):
    out = program.x("xprop", "-root", "_NET_ACTIVE_WINDOW").stdout
    found = re.search(r"# (0x[0-9a-f]+)", out)
    return found and hex(int(found.group(1), 16))


# Another X client, in a process of its own (so that nothing in this one delays it), makes
# round trips to the server one after another until it is told to stop, then prints the longest.
PAUSE_PROBE = r"""
import signal, sys, time
from Xlib import display
client = display.Display(sys.argv[1])
stopped = []
signal.signal(signal.SIGTERM, lambda *_: stopped.append(True))
longest = 0.0
print("ready", flush=True)
while not stopped:
    asked = time.monotonic()
    client.get_input_focus()
    longest = max(longest, time.monotonic() - asked)
print(longest, flush=True)
"""


def longest_pause(env, action):
    """Runs action while another X client makes round trips to the server: (the longest of them in
    seconds, what action returned). A server grabbed by the program keeps it waiting."""
    probe = subprocess.Popen(["/usr/bin/python3", "-c", PAUSE_PROBE, env["DISPLAY"]],
                             stdout=subprocess.PIPE, text=True)
    probe.stdout.readline()
    try:
        result = action()
        time.sleep(0.1)
    finally:
        probe.terminate()
        out = probe.communicate(timeout=30)[0]
    return float(out.strip() or "inf"), result


# A few milliseconds, as a display's other clients expect. A loaded machine's scheduler keeps the
# probe from running longer now and then, so a longer pause is measured again: a grab held through
# the program's work on a request keeps other clients waiting every time.
KEPT_WAITING = 0.05


def least_pause(env, action, settle=0.0, tries=3):
    """longest_pause, measured again (after settle seconds) while it is KEPT_WAITING or longer, up
    to tries times: the shortest, with what action returned then."""
    best = None
    for attempt in range(tries):
        if attempt:
            time.sleep(settle)
        pause, result = longest_pause(env, action)
        if best is None or pause < best[0]:
            best = (pause, result)
        if pause < KEPT_WAITING:
            break
    return best


def crop(path, x, y, width, height):
    """The pixels of a part of a screenshot, as (r, g, b) tuples."""
    ppm = subprocess.run(["/usr/bin/convert", path, "-crop", f"{width}x{height}+{x}+{y}",
                          "+repage", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    header = ppm.split(b"\n", 3)  # P6, size, maximum, then the pixels
    data = header[3]
    return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def contrast(pixels):
    """Contrast of the most frequent colour, the background, with the one most unlike it."""
    def luminance(rgb):
        def channel(c):
            c /= 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (channel(c) for c in rgb)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b

    background = max(set(pixels), key=pixels.count)
    lb = luminance(background)
    return max((max(lb, luminance(p)) + 0.05) / (min(lb, luminance(p)) + 0.05) for p in pixels)


class ClipboardOwner:
    """Another X client that owns the clipboard and the primary selection (or the selections
    named) and offers each format of offers, in that order, then TARGETS; small data only (no
    INCR). It answers each request at once, after delay seconds if one is given, or, with
    silent, never."""

    def __init__(self, display_name, offers, selections=("CLIPBOARD", "PRIMARY"), delay=0.0,
                 silent=False):
        import threading
        from Xlib import X, display
        self.display = display.Display(display_name)
        self.offers = [(self.display.intern_atom(name), data) for name, data in offers]
        self.targets = self.display.intern_atom("TARGETS")
        self.delay = delay
        self.silent = silent
        self.window = self.display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        for selection in selections:
            self.window.set_selection_owner(self.display.intern_atom(selection), X.CurrentTime)
        self.display.sync()
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        import select
        from Xlib import X, Xatom
        from Xlib.protocol import event
        while not self.done.is_set():
            if not self.display.pending_events():
                select.select([self.display.fileno()], [], [], 0.05)
                continue
            request = self.display.next_event()
            if request.type != X.SelectionRequest or self.silent:
                continue
            time.sleep(self.delay)
            prop = request.property or request.target
            if request.target == self.targets:
                request.requestor.change_property(
                    prop, Xatom.ATOM, 32, [atom for atom, _ in self.offers] + [self.targets])
            elif any(atom == request.target for atom, _ in self.offers):
                data = next(data for atom, data in self.offers if atom == request.target)
                request.requestor.change_property(prop, request.target, 8, data)
            else:
                prop = X.NONE
            request.requestor.send_event(event.SelectionNotify(
                time=request.time, requestor=request.requestor, selection=request.selection,
                target=request.target, property=prop))
            self.display.flush()

    def close(self):
        self.done.set()
        self.thread.join(5)
        self.display.close()


def sanitized(binary):
    """Whether the program is built with AddressSanitizer, under which it runs several times
    slower: bounds on how soon it answers are the other builds'."""
    return "libasan" in run("ldd", binary).stdout


def missing(needs):
    """What the machine lacks of those needs (as a scenario names them)."""
    lacking = []
    for need in needs:
        if need == "display":
            lacking += [tool for tool in ("Xvfb", "openbox", "xprop") if not shutil.which(tool)]
        elif need == "accessibility":
            lacking += [] if shutil.which("dbus-run-session") else ["dbus-run-session"]
            lacking += accessible.missing_for_atspi()
        elif need == "xlib":
            try:
                import Xlib  # noqa: F401
            except ImportError:
                lacking.append("python3-xlib")
        elif not (os.path.exists(need) if need.startswith("/") else shutil.which(need)):
            lacking.append(need)
    return list(dict.fromkeys(lacking))


def main(*options, needs=()):
    """Runs the script's scenarios as its command line asks, the script's options being those of
    OPTIONS named (each required but with --list), every scenario needing needs besides its own:
    the exit status."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__.split("\n")[0])
    for option in options:
        parser.add_argument("--" + option, help=OPTIONS[option])
    parser.add_argument("--list", action="store_true",
                        help="print the scenarios, one a line: the name, and of a styled one "
                        "\"styled\" and its scales")
    parser.add_argument("--scenario", choices=SCENARIOS, action="append",
                        help="run only this scenario (more than once: each given)")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.list:
        for each in SCENARIOS.values():
            print(each.name + (" styled " + " ".join(f"{scale:g}" for scale in each.scales)
                               if each.styled else ""))
        return 0
    absent = ["--" + option for option in options
              if getattr(args, option.replace("-", "_")) is None]
    if absent:
        parser.error("the following arguments are required: " + ", ".join(absent))
    if "out" in options:
        os.makedirs(args.out, exist_ok=True)
    chosen = args.scenario or list(SCENARIOS)
    if len(chosen) > 1:
        return each_alone(args, options, chosen)
    return alone(SCENARIOS[chosen[0]], args, needs)


def each_alone(args, options, chosen):
    """Runs each of the chosen scenarios in a process of its own, as CTest runs them: the exit
    status, 1 if any failed, 77 if every one was skipped."""
    given = [word for option in options
             for word in ("--" + option, getattr(args, option.replace("-", "_")))]
    statuses = {}
    for name in chosen:
        print(f"== {name}", flush=True)
        statuses[name] = subprocess.call([sys.executable, os.path.abspath(sys.argv[0]), *given,
                                          "--scenario", name])
    failed = [name for name, status in statuses.items() if status not in (0, SKIP)]
    skipped = [name for name, status in statuses.items() if status == SKIP]
    print(f"{len(chosen)} scenarios: {len(chosen) - len(failed) - len(skipped)} passed"
          + (f", {len(skipped)} skipped ({', '.join(skipped)})" if skipped else "")
          + (f", {len(failed)} failed ({', '.join(failed)})" if failed else ""))
    return 1 if failed else SKIP if len(skipped) == len(chosen) else 0


def alone(chosen, args, needs):
    """Runs one scenario in this process, with what it needs; under a session bus of its own (the
    script started again inside it) where it needs the accessibility bus: the exit status."""
    global running
    needs = tuple(needs) + chosen.needs
    lacking = missing(needs)
    if lacking:
        return cannot_run(f"{os.path.basename(sys.argv[0])} scenario {chosen.name}", lacking)
    reads = "accessibility" in needs
    if reads and not args.inner:
        return accessible.run_in_own_session_bus(sys.argv[0], sys.argv[1:])
    running = chosen
    with contextlib.ExitStack() as cleanup:
        if reads:
            bus_root, _, bus_env = isolated_environment("zw-e2e-bus-", keep_bus=False)
            cleanup.callback(shutil.rmtree, bus_root, ignore_errors=True)
            bus = accessible.start_bus(accessible.switched_on(bus_env))
            cleanup.callback(bus.terminate)
        root, record, env = isolated_environment(f"zw-e2e-{chosen.name[:24]}-", keep_bus=False)
        cleanup.callback(shutil.rmtree, root, ignore_errors=True)
        if "display" in needs:
            display = Display(env, depth=chosen.depth, size=chosen.size)
            cleanup.callback(display.close)
            # AT-SPI looks for the accessibility bus on this process's display first: never
            # another's.
            os.environ["DISPLAY"] = env["DISPLAY"]
        given = {"args": args, "env": env, "record": record, "root": root}
        try:
            chosen.function(**{parameter: given[parameter]
                               for parameter in inspect.signature(chosen.function).parameters
                               if parameter in given})
        except Exception as error:
            traceback.print_exc()
            check(False, f"{chosen.name} runs to its end ({type(error).__name__}: {error})")
    failed = chosen.failed()
    print(f"{len(failed)} failed" if failed else "all checks passed")
    return 1 if failed else 0
