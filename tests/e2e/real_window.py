#!/usr/bin/python3
"""End-to-end test of the real program in a real X server (Xvfb), driven from outside.

Starts Xvfb on a free display with openbox as window manager, puts a stand-in xdg-open first on
PATH, runs the program on the xcb platform in a temporary home, and checks what a user sees: the
splash, the lexicon window a second later, the links, the quiz, the about window, and the ways
the program ends; the windows' class is the one the desktop entry names, so desktops match the
windows to the entry. It also traces the program's file system calls: it writes and creates
nothing outside its temporary home, and up to its lexicon window it loads no image or icon plugin
and asks for no font family that is not installed, also where fontconfig hides Liberation. Started once more outside any session bus,
the program runs nothing and writes nothing to find one. On an 8-bit screen it refuses to start.

It finds the controls it clicks or reads over AT-SPI, as a screen reader does, and clicks the
middle of them on the screen: the test starts itself again under a session bus of its own with
the accessibility bus on it, and runs the program there with Qt's accessibility on. Runs that
click nothing start the program in a session bus of its own.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessible  # noqa: E402

SKIP = 77
TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl", "dbus-run-session",
         "import", "strace", "xclip", "/usr/bin/convert", "qt6ct"]
SCREEN = (1280, 1024)
APPLICATION_TITLE = " ZORVANO - Zwinkerbuch"
LEXICON_TITLE = "ZORVANO - Zwinkerbuch"
SPLASH_TITLE = APPLICATION_TITLE  # the splash has no caption
TRAINING_TITLE = "ZORVANO - Kontakt Training"
ABOUT_TITLE = "Info"

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        failures.append(message)
    return condition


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
        ready, _, _ = select.select([announced], [], [], 10)
        number = announced.readline().strip() if ready else ""
    if not number.isdigit():
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb did not start")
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
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # openbox names itself as it starts, and announces the work area once it is ready to
        # manage windows.
        wait_for(lambda: all(f"{name}(" in run("xprop", "-root", name, env=env).stdout
                             for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA")), 10, 0.05)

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
        status = self.ended(10)
        check(status == 0, f"{what} ends the program with status 0 ({status})")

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
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_OPEN_RECORD=record,
               PATH=bin_dir + os.pathsep + os.environ["PATH"], QT_QPA_PLATFORM="xcb",
               LANG="C.UTF-8", ASAN_OPTIONS="detect_leaks=0")
    return root, record, env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry", required=True, help="the program's desktop entry")
    parser.add_argument("--out", required=True, help="folder for screenshots and logs")
    parser.add_argument("--page", required=True, help="the configured publisher's page")
    parser.add_argument("--editors-mail", required=True, help="the configured editors' address")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    if not args.inner:
        missing = [tool for tool in TOOLS if not shutil.which(tool)]
        missing += accessible.missing_for_atspi()
        try:
            import Xlib  # noqa: F401
        except ImportError:
            missing.append("python3-xlib")
        if missing:
            print(f"cannot run the real-window test: missing {', '.join(missing)}")
            return 1 if os.environ.get("CI") else SKIP
        return accessible.run_in_own_session_bus(__file__, sys.argv[1:])

    root, record, env = isolated_environment("zw-e2e-", keep_bus=False)
    bus = accessible.start_bus(accessible.switched_on(env))
    display = Display(env)
    # AT-SPI looks for the accessibility bus on this process's display first: never another's.
    os.environ["DISPLAY"] = env["DISPLAY"]
    try:
        session(args, env, record)
        splash_closed_early(args, env)
        splash_duration(args, env)
        nothing_probed_at_start(args, env)
        no_missing_family_without_liberation(args, env)
        dark_scheme(args, env, root)
        without_session_bus(args, env, root)
        offered_markdown(args, env, root)
        large_pastes(args, env)
        focus_back_after_the_quiz(args, env)
        first_opening_in_place(args, env)
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)

    root, record, env = isolated_environment("zw-e2e-8bit-", keep_bus=False)
    display = Display(env, depth=8)
    try:
        eight_bit_screen(args, env)
    finally:
        display.close()
        bus.terminate()
        shutil.rmtree(root, ignore_errors=True)

    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


def session(args, env, record):
    trace = os.path.join(args.out, "strace.log")
    program = Program(args.program, accessible.switched_on(env), trace=trace, own_bus=False)
    try:
        splash = wait_for(lambda: program.mapped(SPLASH_TITLE), 20)
        if not check(splash, "the splash is mapped first"):
            return
        check(not program.mapped(LEXICON_TITLE), "the lexicon window is not mapped with the splash")
        info = program.info(splash)
        check((info["width"], info["height"]) == (329, 197), f"splash is 329 x 197: {info}")
        check(abs(info["x"] - (SCREEN[0] - 329) // 2) <= 2
              and abs(info["y"] - (SCREEN[1] - 197) // 2) <= 2, f"splash is centred: {info}")
        check(window_types(program, splash)[:1] == ["_NET_WM_WINDOW_TYPE_SPLASH"],
              f"the splash is a splash window: {window_types(program, splash)}")
        extents = program.x("xprop", "-id", splash, "_NET_FRAME_EXTENTS").stdout
        check(re.search(r"=\s*0, 0, 0, 0\b", extents) is not None,
              f"the window manager draws no frame around the splash: {extents.strip()}")
        program.screenshot(splash, os.path.join(args.out, "splash.png"))
        check("32 x 32" in program.icon_sizes(splash), "the splash carries the program's icon")

        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 10)
        if not check(lexicon, "the lexicon window is mapped after the splash"):
            return
        check(wait_for(lambda: not program.mapped(SPLASH_TITLE), 1), "the splash is unmapped")
        info = program.info(lexicon)
        menu = info["height"] - 421
        check(info["width"] == 644 and 0 < menu <= 40,
              f"lexicon window: 644 x 421 below its menu bar: {info}")
        wm_class = desktop_entry_value(args.desktop_entry, "StartupWMClass")
        check(wm_class is not None and window_class(program, lexicon) == wm_class,
              f"the lexicon window's class {window_class(program, lexicon)!r} is the desktop "
              f"entry's StartupWMClass {wm_class!r}")
        time.sleep(0.3)
        program.screenshot(lexicon, os.path.join(args.out, "lexicon.png"))
        app = accessible.application(APPLICATION_TITLE, 10)
        form = read_window(app, LEXICON_TITLE)
        if not check(form, "the lexicon window's controls are found over AT-SPI"):
            return

        links(program, form, record, args.page, args.editors_mail)
        paste(program, form)
        selection_requests(program, form)
        selection_requests_keep_the_display_free(program, form)

        program.click(form["Datei", "menu item"])
        program.keys("Down", "Return")  # "Vokabeln pauken"
        training = wait_for(lambda: program.mapped(TRAINING_TITLE), 5)
        check(training, "Vokabeln pauken maps the training window")
        check(training and "32 x 32" in program.icon_sizes(training),
              "the training window carries the program's icon")
        check(wait_for(lambda: not program.mapped(LEXICON_TITLE), 2),
              "and unmaps the lexicon window")
        quiz = training and read_window(app, TRAINING_TITLE)
        if training and check(quiz, "the quiz's controls are found over AT-SPI"):
            program.click(first_answer(quiz))  # its text
            score = quiz["0 / 0", "label"]
            check(accessible.wait_for(lambda: score.name in ("Richtig", "Falsch"), 5),
                  f"clicking the first answer's text grades it: {score.name}")
            time.sleep(0.3)
            program.screenshot(training, os.path.join(args.out, "training.png"))
            program.click(quiz["Beenden", "push button"])
            check(wait_for(lambda: program.mapped(LEXICON_TITLE), 5),
                  "Beenden brings the lexicon window back")
            check(not program.mapped(TRAINING_TITLE), "and unmaps the training window")

        program.click(form["Vorschläge zum Lexikon :", "label"])  # focus only
        before = len(read_record(record))
        program.keys("alt+d", "Right", "Return")  # "Datei", then "Info" beside it on the bar
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 5)
        check(about, "Alt+D, Right and Enter open the about window")
        check(about and active_window(program) == about, "the about window has the focus")
        program.keys("Return")
        check(about and wait_for(lambda: not program.mapped(ABOUT_TITLE), 5)
              and len(read_record(record)) == before,
              "Enter right after it opens presses OK: it closes, and no mail is sent")
        program.keys("F1")  # "Info"
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 5)
        check(about, "Info maps the about window")
        check(program.mapped(LEXICON_TITLE), "beside the lexicon window")
        transient = program.x("xprop", "-id", about, "WM_TRANSIENT_FOR").stdout if about else ""
        check(re.search(r"window id # (0x[0-9a-f]+)", transient) is not None
              and int(re.search(r"# (0x[0-9a-f]+)", transient).group(1), 16) == int(lexicon, 16),
              f"the about window belongs to the lexicon window: {transient.strip()}")
        check(about and window_types(program, about)[:1] == ["_NET_WM_WINDOW_TYPE_DIALOG"],
              "the about window is a dialog")
        check(about and "32 x 32" in program.icon_sizes(about),
              "the about window carries the program's icon")
        if about:
            time.sleep(0.3)
            program.screenshot(about, os.path.join(args.out, "about.png"))

        program.close_ends(lexicon, "closing the lexicon window")
    finally:
        program.stop_and_log(os.path.join(args.out, "program.log"))

    # Qt on xcb, with its own home and runtime folder, read over the accessibility bus, writes
    # nothing at all; the only write is the stand-in xdg-open's record.
    written = written_outside(trace, [record])
    check(not written, "the program writes and creates no file"
          + ("" if not written else ": " + ", ".join(written)))


def read_window(app, title):
    """The controls of the program's window of that title, once it shows, by name and role."""
    window = accessible.wait_for(lambda: accessible.find(app, title, "frame", showing=True), 10)
    return window and accessible.controls(window)


def window_types(program, window):
    out = program.x("xprop", "-id", window, "_NET_WM_WINDOW_TYPE").stdout
    return re.findall(r"_NET_WM_WINDOW_TYPE_\w+", out)


def active_window(program):
    out = program.x("xprop", "-root", "_NET_ACTIVE_WINDOW").stdout
    found = re.search(r"# (0x[0-9a-f]+)", out)
    return found and hex(int(found.group(1), 16))


def first_answer(quiz):
    """The text of the top answer row: the answers' group is the panel named by the question
    that holds the radio buttons."""
    group = next(node for node in accessible.walk(quiz[TRAINING_TITLE, "frame"])
                 if accessible.role(node) == "panel" and node.name.startswith("Frage: ")
                 and any(accessible.role(n) == "radio button" for n in accessible.walk(node)))
    texts = [node for node in accessible.walk(group) if accessible.role(node) == "label"]
    return min(texts, key=lambda node: accessible.extents(node)[1])


def links(program, form, record, publisher_page, editors_mail):
    before = len(read_record(record))
    program.click(form["Webseite des Verlags", "link"])
    wait_for_record(record, before)
    time.sleep(0.3)
    check(read_record(record)[before:] == publisher_page.encode() + b"\0",
          f"the banner opens the publisher's page: {read_record(record)[before:]!r}")

    before = len(read_record(record))
    program.click(form["E-Mail an die Redaktion", "link"])
    wait_for_record(record, before)
    time.sleep(0.3)
    text = "mailto:" + editors_mail + "?subject=Zwinkerbuch&Body= "
    check(read_record(record)[before:] == text.encode() + b"\0",
          f"the mail label opens the editors' mail: {read_record(record)[before:]!r}")

    before = len(read_record(record))
    program.click(form["Datei", "menu item"])
    program.keys("Down", "Down", "Return")  # "Wörter vorschlagen"
    wait_for_record(record, before)
    time.sleep(0.3)
    text = ("mailto:" + editors_mail + "?subject=Neue Vokabeln für's Zwinkerbuch&Body=Du weißt "
            "noch Wörter die unbedingt in das Lexikon müssen ?! Na dann nix wie her damit !!! "
            "Einfach aufschreiben und wegschicken... ")
    check(read_record(record)[before:] == text.encode("utf-8") + b"\0",
          f"Wörter vorschlagen opens the suggestion mail: {read_record(record)[before:]!r}")


def paste(program, form):
    """Pasting into the meaning box: nothing from an empty clipboard or selection, text from X."""
    box = form["Bedeutung", "text"]
    program.click(box)
    program.keys("ctrl+v", "shift+Insert")
    program.x("xdotool", "click", "2")  # the primary selection, empty on a fresh X server
    time.sleep(0.3)
    if not check(program.process.poll() is None,
                 "pasting an empty clipboard or selection leaves the program running"):
        return
    text = "Zwinkern erlaubt"
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                   env=program.env, check=True)
    program.click(box)
    program.keys("ctrl+v", "ctrl+a", "ctrl+c")
    copied = wait_for(lambda: text in program.x("xclip", "-selection", "clipboard", "-o").stdout,
                      5, 0.1)
    check(copied, "text on the X clipboard pastes into the box")
    # The first term: the box is reset.
    program.click(form["Begriffe: Sie sucht Ihn", "list"].getChildAtIndex(0))


def convert_primary(client, window, target, atoms=None, kind=None, format=32):
    """Asks for the primary selection in target, into a property of window that first holds the
    atoms (of type kind, ATOM_PAIR unless given) when there are any; returns the SelectionNotify's
    property, or None when none came within five seconds."""
    from Xlib import X, Xatom
    prop = client.intern_atom("ZW_REQUEST")
    window.delete_property(prop)
    if atoms is not None:
        kind = kind or client.intern_atom("ATOM_PAIR")
        # In pieces of 64 kB, each within the protocol's plain request size.
        window.change_property(prop, kind, format, atoms[:16384])
        for start in range(16384, len(atoms), 16384):
            window.change_property(prop, kind, format, atoms[start:start + 16384],
                                   mode=X.PropModeAppend)
    window.convert_selection(Xatom.PRIMARY, client.intern_atom(target), prop, X.CurrentTime)
    client.flush()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        while client.pending_events():
            event = client.next_event()
            if event.type == X.SelectionNotify:
                return event.property
        time.sleep(0.02)
    return None


def selection_requests(program, form):
    """Another X client asks for the text selected in the meaning box with MULTIPLE requests: a
    malformed list of target and property pairs (odd in length, of another type or format, or
    missing) is refused with property None and leaves the program running; a well-formed one is
    converted."""
    from Xlib import X, Xatom, display as xdisplay
    program.click(form["Bedeutung", "text"])
    program.keys("ctrl+a")
    client = xdisplay.Display(program.env["DISPLAY"])
    try:
        if not check(wait_for(lambda: client.get_selection_owner(Xatom.PRIMARY) != X.NONE, 5),
                     "text selected in the meaning box owns the primary selection"):
            return
        window = client.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        utf8, targets = client.intern_atom("UTF8_STRING"), client.intern_atom("TARGETS")
        first, second, third = (client.intern_atom(f"ZW_PART_{n}") for n in range(3))
        for name, atoms, kind, format in (
                ("an odd-length list", [utf8, first, targets, second, utf8, third, utf8], None,
                 32),
                ("one atom", [utf8], None, 32),
                ("an empty list", [], None, 32),
                ("a list of type ATOM", [utf8, first], Xatom.ATOM, 32),
                ("a list of 8-bit items", list(b"ZWINKERN"), None, 8),
                ("no list", None, None, 32)):
            answer = convert_primary(client, window, "MULTIPLE", atoms, kind, format)
            check(answer == X.NONE, f"MULTIPLE with {name} is refused ({answer})")
            time.sleep(0.2)
            if not check(program.process.poll() is None, "and the program keeps running"):
                return
        answer = convert_primary(client, window, "MULTIPLE", [utf8, first, targets, second])
        check(answer == client.intern_atom("ZW_REQUEST"), f"a well-formed MULTIPLE is converted "
              f"({answer})")
        text = window.get_full_property(first, X.AnyPropertyType)
        check(text is not None and len(text.value) > 0,
              f"into the text of the box: {text and text.value!r}")
        check(convert_primary(client, window, "UTF8_STRING") == client.intern_atom("ZW_REQUEST"),
              "and the selection is still converted one target at a time")
    finally:
        client.close()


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


def selection_requests_keep_the_display_free(program, form):
    """MULTIPLE requests of every size, a burst of them, and requests while the program waits for a
    paste keep no other client of the display waiting: another client's round trips all take less
    than KEPT_WAITING, and a paste from an owner that answers after 100 ms arrives."""
    from Xlib import X, Xatom, display as xdisplay
    program.click(form["Bedeutung", "text"])
    program.keys("ctrl+a")
    client = xdisplay.Display(program.env["DISPLAY"])
    try:
        if not wait_for(lambda: client.get_selection_owner(Xatom.PRIMARY) != X.NONE, 5):
            check(False, "text selected in the meaning box owns the primary selection")
            return
        window = client.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        requested = client.intern_atom("ZW_REQUEST")
        utf8, targets = client.intern_atom("UTF8_STRING"), client.intern_atom("TARGETS")
        first, second = client.intern_atom("ZW_PART_0"), client.intern_atom("ZW_PART_1")
        unknown = client.intern_atom("ZW_NO_SUCH_TARGET")
        for name, atoms, answer in (
                ("a well-formed MULTIPLE", [utf8, first, targets, second], requested),
                ("10,000 pairs of an unknown target", [unknown, first] * 10_000, requested),
                ("100,000 pairs", [utf8, first] * 100_000, X.NONE),
                ("20,000 pairs naming properties that are no atoms",
                 [atom for i in range(20_000) for atom in (utf8, 0x1ff00000 + i)], requested)):
            pause, answered = least_pause(
                program.env, lambda: convert_primary(client, window, "MULTIPLE", atoms))
            check(answered == answer and pause < KEPT_WAITING,
                  f"{name}: answered ({answered}), no other client kept waiting (longest round "
                  f"trip {pause * 1000:.0f} ms)")

        def burst():
            window.change_property(requested, client.intern_atom("ATOM_PAIR"), 32, [utf8, first])
            for _ in range(2_000):
                window.convert_selection(Xatom.PRIMARY, client.intern_atom("MULTIPLE"), requested,
                                         X.CurrentTime)
            client.flush()
            answers, deadline = 0, time.monotonic() + 30
            while answers < 2_000 and time.monotonic() < deadline:
                while client.pending_events():
                    answers += client.next_event().type == X.SelectionNotify
                time.sleep(0.01)
            return answers
        pause, answers = least_pause(program.env, burst)
        check(answers >= 2_000 and pause < KEPT_WAITING,
              f"a burst of 2,000 MULTIPLE requests: {answers} answered, no other client kept "
              f"waiting (longest round trip {pause * 1000:.0f} ms)")

        # While the program waits for the clipboard's owner to answer its paste.
        text = "Zwinkern erlaubt"
        for name, owner_options in (("an owner that answers after 100 ms", {"delay": 0.1}),
                                    ("an owner that never answers", {"silent": True})):
            owner = ClipboardOwner(program.env["DISPLAY"], [("UTF8_STRING", text.encode())],
                                   ("CLIPBOARD",), **owner_options)
            try:
                def paste_and_ask():
                    program.keys("End", "ctrl+v")
                    time.sleep(0.05)
                    return convert_primary(client, window, "MULTIPLE", [utf8, first])
                # Qt gives up waiting for a silent owner after five seconds.
                pause, answered = least_pause(program.env, paste_and_ask,
                                              5.5 if owner_options.get("silent") else 0.0)
                check(answered == requested and pause < KEPT_WAITING,
                      f"a MULTIPLE request during a paste from {name}: answered ({answered}), no "
                      f"other client kept waiting (longest round trip {pause * 1000:.0f} ms)")
                if not owner_options.get("silent"):
                    check(wait_for(lambda: box_text(form).endswith(text), 5),
                          f"and the paste from {name} arrives")
            finally:
                owner.close()
            if owner_options.get("silent"):
                time.sleep(5.5)  # Qt gives up waiting for the owner after five seconds
            program.keys("ctrl+a")
    finally:
        client.close()


def splash_duration(args, env):
    """Without tracing, which slows start-up: the splash lasts about a second."""
    program = Program(args.program, env)
    try:
        splash = wait_for(lambda: program.mapped(SPLASH_TITLE), 20)
        splash_at = time.monotonic()
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 10)
        delay = time.monotonic() - splash_at
        if check(splash and lexicon, "third run: splash, then the lexicon window"):
            check(0.8 <= delay <= 3.0, f"about a second after the splash ({delay:.2f} s)")
            check(not program.mapped(SPLASH_TITLE), "the splash is gone by then")
            program.x("wmctrl", "-i", "-c", lexicon)
            check(program.ended(10) == 0, "and closing the lexicon window ends the program")
    finally:
        program.stop()


def opened(trace):
    """Every path the traced process opened successfully, in order."""
    opens = re.compile(r'^\d+\s+(?:open|openat)\((?:AT_FDCWD, |\d+, )?"([^"]*)".*\) = \d+')
    with open(trace, errors="replace") as f:
        return [m.group(1) for m in map(opens.match, f) if m]


def nothing_probed_at_start(args, env):
    """From start to the lexicon window, the program loads no image plugin: its pictures are
    compiled in as pixels. Nor does it ask for a font family that is not installed: the stand-ins
    are picked from the installed families; and a font only a window not yet shown uses is not
    loaded. Qt's own reports say so (plugins loaded, font requests that found no family), and so
    do the files the program opens."""
    trace = os.path.join(args.out, "strace-start.log")
    log = os.path.join(args.out, "program-start.log")
    reporting = dict(env, QT_DEBUG_PLUGINS="1", QT_LOGGING_RULES="qt.text.font.match=true")
    report = report_up_to_lexicon(args, reporting, "reporting its plugins and fonts", log, trace)
    if report is None:
        return
    check("loaded library" in report, "Qt reports the plugins it loads")
    plugin = re.compile(r"/(?:imageformats|iconengines)(?:/|$)|libQt6Svg")
    plugins = sorted(set(re.findall(r'"([^"]*/(?:imageformats|iconengines)[^"]*)"', report)
                         + [path for path in opened(trace) if plugin.search(path)]))
    check(not plugins, "no image or icon plugin is looked for or loaded"
          + ("" if not plugins else ": " + ", ".join(plugins)))
    check("request:" in report, "Qt reports the fonts asked for")
    missing = missing_families(report)
    check(not missing, "no font family asked for is missing"
          + ("" if not missing else ": " + ", ".join(missing)))
    # Only the about and quiz windows show text in the serif face; a window takes its fonts when
    # it is first shown.
    serif = re.compile(r"(?i)(serif|times|tinos)[^/]*\.(?:ttf|otf|ttc|pfb)$")
    serif_files = sorted({path for path in opened(trace) if serif.search(path)})
    check(not serif_files, "no serif font file is opened while only the splash and the lexicon "
          "window are shown" + ("" if not serif_files else ": " + ", ".join(serif_files)))


def report_up_to_lexicon(args, env, what, log, trace=None):
    """Runs the program until its lexicon window is mapped, then closes that: what the program
    printed (Qt's reports, as env asks for them), or None if the window never came."""
    program = Program(args.program, env, trace=trace, log=log)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if not check(lexicon, f"{what}: the lexicon window is mapped"):
            return None
        program.x("wmctrl", "-i", "-c", lexicon)
        check(program.ended(10) == 0, "and closing it ends the program")
    finally:
        program.stop()
    with open(log, errors="replace") as f:
        return f.read()


def missing_families(report):
    """The font families Qt's font-match report says it found no font for."""
    return sorted({re.search(r"family: (.*?) \[", request).group(1)
                   for request in report.split("QFontDatabasePrivate::match")[1:]
                   if "NO MATCH FOUND" in request})


def no_missing_family_without_liberation(args, env):
    """Where fontconfig hides Liberation, as on a system without fonts-liberation, the program
    still asks for no font family that is not installed up to its lexicon window: another
    metric-compatible font stands in."""
    config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fonts",
                          "without-liberation.conf")
    log = os.path.join(args.out, "program-start-without-liberation.log")
    reporting = dict(env, FONTCONFIG_FILE=config, QT_LOGGING_RULES="qt.text.font.match=true")
    report = report_up_to_lexicon(args, reporting, "without Liberation", log)
    if report is None:
        return
    check("request:" in report, "without Liberation: Qt reports the fonts asked for")
    missing = missing_families(report)
    check(not missing, "without Liberation: no font family asked for is missing"
          + ("" if not missing else ": " + ", ".join(missing)))


def crop(path, x, y, width, height):
    """The pixels of a part of a screenshot, as (r, g, b) tuples."""
    ppm = subprocess.run(["/usr/bin/convert", path, "-crop", f"{width}x{height}+{x}+{y}",
                          "+repage", "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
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


def dark_scheme(args, env, root):
    """Under a dark colour scheme (qt6ct's "darker"), the meaning and the mail link stay
    readable."""
    config = os.path.join(root, "config")
    os.makedirs(os.path.join(config, "qt6ct"), exist_ok=True)
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                "custom_palette=true\nstyle=Fusion\n")
    dark = dict(env, XDG_CONFIG_HOME=config, QT_QPA_PLATFORMTHEME="qt6ct")
    program = Program(args.program, accessible.switched_on(dark), own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if not check(lexicon, "dark scheme: the lexicon window is mapped"):
            return
        form = read_window(accessible.application(APPLICATION_TITLE, 10), LEXICON_TITLE)
        if not check(form, "dark scheme: the lexicon window's controls are found over AT-SPI"):
            return
        time.sleep(0.3)
        shot = os.path.join(args.out, "lexicon-dark.png")
        program.screenshot(lexicon, shot)
        origin = program.info(lexicon)

        def shown_at(name, role, inset=0):
            """Where a control is in the screenshot, less inset on every side."""
            x, y, width, height = accessible.extents(form[name, role])
            return (x - origin["x"] + inset, y - origin["y"] + inset, width - 2 * inset,
                    height - 2 * inset)

        terms = shown_at("Begriffe: Sie sucht Ihn", "list")
        box = shown_at("Bedeutung", "text", inset=3)
        # Between the list and the box, halfway down the list: the face.
        face = crop(shot, (terms[0] + terms[2] + box[0]) // 2, terms[1] + terms[3] // 2, 1, 1)[0]
        check(sum(face) < 3 * 128, f"dark scheme: the scheme is dark ({face})")
        meaning = contrast(crop(shot, *box))
        check(meaning >= 4.5, f"dark scheme: the meaning is readable ({meaning:.1f} : 1)")
        mail = contrast(crop(shot, *shown_at("E-Mail an die Redaktion", "link")))
        check(mail >= 4.5, f"dark scheme: the mail link is readable ({mail:.1f} : 1)")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


def without_session_bus(args, env, root):
    """Outside any session bus, with no D-Bus variable and no bus in its runtime folder, and in a
    home of its own: libdbus would start a bus through dbus-launch, a dbus-daemon that outlives
    the program and a file under ~/.dbus. The program does without a bus instead."""
    home = os.path.join(root, "home-without-bus")
    runtime = os.path.join(root, "runtime-without-bus")
    for folder in (home, runtime):
        os.makedirs(folder, mode=0o700)
    env = dict(env, HOME=home, XDG_RUNTIME_DIR=runtime)
    trace = os.path.join(args.out, "strace-without-bus.log")
    program = Program(args.program, env, trace=trace, own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if check(lexicon, "without a session bus: the lexicon window is mapped"):
            program.close_ends(lexicon, "and closing it")
    finally:
        program.stop_and_log(os.path.join(args.out, "program-without-bus.log"))

    ran = executed(trace, args.program)
    check(not ran, "without a session bus the program runs no other program"
          + ("" if not ran else ": " + ", ".join(ran)))
    written = written_outside(trace, [])
    check(not written, "and writes and creates no file"
          + ("" if not written else ": " + ", ".join(written)))
    left = processes_with("HOME=" + home)
    check(not left, "and leaves no process behind"
          + ("" if not left else ": " + "; ".join(left.values())))
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def eight_bit_screen(args, env):
    """Qt paints nothing on an 8-bit screen and crashes later: the program refuses it at once, in
    one line, before it opens any window. No session bus: its daemon's notes would mix with the
    program's output."""
    program = Program(args.program, env, own_bus=False)
    window_seen = False
    try:
        deadline = time.monotonic() + 10
        while program.process.poll() is None and time.monotonic() < deadline:
            window_seen = window_seen or program.mapped() is not None
            time.sleep(0.02)
        status = program.ended(1)
    finally:
        output = program.stop()
    check(status == 1, f"on an 8-bit screen the program exits with status 1 ({status})")
    lines = output.splitlines()
    check(len(lines) == 1 and "8-Bit" in output,
          f"saying so in one line: {output[:300]!r}{' ...' if len(output) > 300 else ''}")
    check(not window_seen, "and maps no window")


def splash_closed_early(args, env):
    program = Program(args.program, env)
    try:
        splash = wait_for(lambda: program.mapped(SPLASH_TITLE), 20)
        if not check(splash, "second run: the splash is mapped"):
            return
        # With the keyboard, as it has no close box (and window managers close no splash).
        check(wait_for(lambda: active_window(program) == hex(int(splash, 16)), 1),
              "the splash has the focus")
        program.keys("Escape")
        lexicon_seen = False
        deadline = time.monotonic() + 10
        while program.process.poll() is None and time.monotonic() < deadline:
            lexicon_seen = lexicon_seen or program.mapped(LEXICON_TITLE) is not None
            time.sleep(0.02)
        status = program.ended(1)
        check(status == 0, f"closing the splash before its tick ends the program ({status})")
        check(not lexicon_seen, "the lexicon window never appeared")
    finally:
        program.stop()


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


def slowest_answer(node, duration, timeout=1.0):
    """Asks the program over AT-SPI, one question after another for duration seconds, how many
    characters node holds: the longest wait for an answer, or None if one took longer than
    timeout (Qt answers in its event loop, so a program that is busy or blocked does not)."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.set_timeout(int(timeout * 1000), 15000)
    longest = 0.0
    try:
        until = time.monotonic() + duration
        while time.monotonic() < until:
            asked = time.monotonic()
            try:
                node.queryText().characterCount
            except Exception:
                return None
            longest = max(longest, time.monotonic() - asked)
            if longest > timeout:
                return None
            time.sleep(0.05)
    finally:
        Atspi.set_timeout(800, 15000)  # libatspi's own
    return longest


def box_text(form):
    box = form["Bedeutung", "text"]
    text = box.queryText()
    return text.getText(0, text.characterCount)


def offered_markdown(args, env, root):
    """Another program's clipboard and primary selection offer Markdown first, naming a picture
    in a file and in a FIFO, then plain text: the box takes the plain text, the program opens
    neither file and keeps answering."""
    picture = os.path.join(root, "picture.png")
    with open(picture, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
    fifo = os.path.join(root, "picture-fifo")
    os.mkfifo(fifo)
    markdown = f"# Titel\n\n![x](file://{picture}) ![y](file://{fifo}) *fett*\n".encode()
    plain = "Zwinkern erlaubt".encode()
    trace = os.path.join(args.out, "strace-markdown.log")
    program = Program(args.program, accessible.switched_on(env), trace=trace, own_bus=False)
    owner = ClipboardOwner(env["DISPLAY"], [("text/markdown", markdown), ("text/plain", plain),
                                            ("UTF8_STRING", plain)])
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        form = lexicon and read_window(accessible.application(APPLICATION_TITLE, 10),
                                       LEXICON_TITLE)
        if not check(form, "Markdown offer: the lexicon window's controls are found"):
            return
        for way in ("ctrl+v", "middle click"):
            program.click(form["Begriffe: Sie sucht Ihn", "list"].getChildAtIndex(0))
            program.click(form["Bedeutung", "text"])
            if way == "ctrl+v":
                program.keys("ctrl+End", "ctrl+v")
            else:
                program.x("xdotool", "click", "2")
            slowest = slowest_answer(form["Bedeutung", "text"], 1.5)
            if not check(slowest is not None, f"Markdown offer, {way}: the program answers within "
                         f"a second ({slowest})"):
                break
            text = box_text(form)
            check(plain.decode() in text and "fett" not in text and "Titel" not in text,
                  f"Markdown offer, {way}: the box takes the plain text only: {text!r}")
    finally:
        owner.close()
        program.stop_and_log(os.path.join(args.out, "program-markdown.log"))
    named = sorted({path for path in re.findall(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]*)"',
                                                 read_record(trace).decode(errors="replace"))
                    if path in (picture, fifo)})
    check(not named, "the program opens no file the Markdown names"
          + ("" if not named else ": " + ", ".join(named)))


def longest_mark_run(text):
    """The most combining marks in a row."""
    import unicodedata
    longest = run = 0
    for c in text:
        run = run + 1 if unicodedata.category(c).startswith("M") else 0
        longest = max(longest, run)
    return longest


def sanitized(binary):
    """Whether the program is built with AddressSanitizer, under which it runs several times
    slower: bounds on how soon it answers are the other builds'."""
    return "libasan" in run("ldd", binary).stdout


def large_pastes(args, env):
    """Another program's clipboard holds 10 MB of text, or 200 KB of combining accents on one
    letter: after pasting either, and after each key typed then, the program answers within a
    second (five under the sanitizers); the box holds at most 250,000 characters, and at most 30
    marks on a letter."""
    bound = 5.0 if sanitized(args.program) else 1.0
    program = Program(args.program, accessible.switched_on(env), own_bus=False)
    line = "sehr lange Bedeutung " * 4 + "\n"
    cases = (("10 MB of text", line * (10_000_000 // len(line))),
             ("200 KB of combining accents", "a" + "\u0301" * 100_000))
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        form = lexicon and read_window(accessible.application(APPLICATION_TITLE, 10),
                                       LEXICON_TITLE)
        if not check(form, "large pastes: the lexicon window's controls are found"):
            return
        box = form["Bedeutung", "text"]
        for name, text in cases:
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                           env=program.env, check=True)
            program.click(form["Begriffe: Sie sucht Ihn", "list"].getChildAtIndex(0))
            program.click(box)
            program.keys("ctrl+End", "ctrl+v")
            slowest = slowest_answer(box, 2.0, bound)
            if not check(slowest is not None,
                         f"{name}: the program answers within {bound:g} s of the paste ({slowest})"):
                continue
            program.x("xdotool", "type", "--delay", "100", "xxxxx")
            slowest = slowest_answer(box, 1.0, bound)
            if not check(slowest is not None,
                         f"{name}: and of each key typed after it ({slowest})"):
                continue
            held = box_text(form)
            check(len(held) <= 250_000 and held.startswith("\n\n") and text[:20] in held,
                  f"{name}: the box holds the paste's start, at most 250,000 characters "
                  f"({len(held)})")
            check(longest_mark_run(held) <= 30,
                  f"{name}: at most 30 marks on a letter ({longest_mark_run(held)})")
    finally:
        program.stop()


def focused_control(window):
    """The name and role of the control that has the focus in the window, read over AT-SPI: the
    outermost node that says it is focused (a list, not its entry)."""
    import pyatspi
    for node in accessible.walk(window):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node.name, accessible.role(node)
        except Exception:
            continue
    return None


def focus_back_after_the_quiz(args, env):
    """Closed, the quiz gives the lexicon window back the focus it had as the quiz opened, the
    term list, however often it is opened: the window manager gives the focus back to the window
    as it is mapped again, where Qt moved it on by one control each time."""
    program = Program(args.program, accessible.switched_on(env), own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        app = lexicon and accessible.application(APPLICATION_TITLE, 10)
        form = app and read_window(app, LEXICON_TITLE)
        if not check(form, "focus after the quiz: the lexicon window's controls are found"):
            return
        terms = ("Begriffe: Sie sucht Ihn", "list")
        program.click(form[terms].getChildAtIndex(3))
        window = form[LEXICON_TITLE, "frame"]
        check(accessible.wait_for(lambda: focused_control(window) == terms, 5),
              f"the term list has the focus: {focused_control(window)}")
        for run in range(1, 4):
            program.keys("F10", "Down", "Return")  # "Vokabeln pauken"
            training = wait_for(lambda: program.mapped(TRAINING_TITLE), 5)
            if not check(training, f"run {run}: the quiz is mapped"):
                return
            wait_for(lambda: active_window(program) == hex(int(training, 16)), 5)
            program.x("wmctrl", "-i", "-c", training)  # its close box
            if not check(wait_for(lambda: program.mapped(LEXICON_TITLE), 5),
                         f"run {run}: closing the quiz maps the lexicon window"):
                return
            wait_for(lambda: active_window(program) == hex(int(lexicon, 16)), 5)
            accessible.wait_for(lambda: focused_control(window) == terms, 2)
            check(focused_control(window) == terms,
                  f"run {run}: back from the quiz, the term list has the focus again: "
                  f"{focused_control(window)}")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


def first_opening_in_place(args, env):
    """The about window and the quiz open at the same place the first time as every later time
    (centred by their frame, which the window manager adds only as they are first mapped)."""
    program = Program(args.program, env)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if not check(lexicon, "openings: the lexicon window is mapped"):
            return
        for what, keys, title in (("the about window", ("F1",), ABOUT_TITLE),
                                  ("the quiz", ("F10", "Down", "Return"), TRAINING_TITLE)):
            places = []
            for _ in range(2):
                program.x("xdotool", "windowactivate", "--sync", lexicon)
                program.keys(*keys)
                window = wait_for(lambda: program.mapped(title), 5)
                if not check(window, f"openings: {what} is mapped"):
                    return
                time.sleep(0.5)  # the window manager has framed and placed it
                info = program.info(window)
                places.append((info["x"], info["y"]))
                program.x("wmctrl", "-i", "-c", window)
                wait_for(lambda: not program.mapped(title), 5)
                wait_for(lambda: program.mapped(LEXICON_TITLE), 5)
            off = (places[1][0] - places[0][0], places[1][1] - places[0][1])
            check(abs(off[0]) <= 1 and abs(off[1]) <= 1,
                  f"{what} opens the first time where it opens the second: {places[0]}, then "
                  f"{places[1]}")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main())
