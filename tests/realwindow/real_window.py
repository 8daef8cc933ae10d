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

Each scenario (a function marked @scenario) starts the program afresh on an X server and in a
temporary home of its own; --list names them, --scenario NAME runs one, and CTest runs each as
e2e_real_window.NAME.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import contextlib
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import accessible  # noqa: E402
from harness import (ABOUT_TITLE, APPLICATION_TITLE, KEPT_WAITING, LEXICON_TITLE,  # noqa: E402
                     SCREEN, SPLASH_TITLE, TRAINING_TITLE, ClipboardOwner, Program, active_window,
                     check, contrast, crop, desktop_entry_value, executed, least_pause, main,
                     processes_with, read_record, sanitized, scenario, wait_for, wait_for_record,
                     window_class, window_types, written_outside)
from harness import TOOL_PATIENCE  # noqa: E402

# What every scenario needs: an X server with openbox, clients of the test's own (keys, the
# clipboard's owner), and the tools that read and close windows. A scenario names what it needs
# besides.
NEEDS = ("display", "xlib", "xwininfo", "xprop", "wmctrl", "dbus-run-session")
# Reading and clicking the program's controls over AT-SPI.
READS = ("accessibility", "xdotool")


@contextlib.contextmanager
def traced(args, env, record, name):
    """The program, started with its file system calls traced and read over AT-SPI; once the
    scenario is done with it, checks that it wrote and created no file. Qt on xcb, with its own
    home and runtime folder, read over the accessibility bus, writes nothing at all; the only
    write is the stand-in xdg-open's record."""
    trace = os.path.join(args.out, f"strace-{name}.log")
    program = Program(args.program, accessible.switched_on(env), trace=trace, own_bus=False)
    try:
        yield program
    finally:
        program.stop_and_log(os.path.join(args.out, f"program-{name}.log"))
    written = written_outside(trace, [record])
    check(not written, f"{name}: the program writes and creates no file"
          + ("" if not written else ": " + ", ".join(written)))


def lexicon_controls(program, what):
    """The lexicon window and its controls over AT-SPI, once it is mapped: (window, application,
    controls), or None, checked."""
    lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
    app = lexicon and accessible.application(APPLICATION_TITLE, 10)
    form = app and read_window(app, LEXICON_TITLE)
    return check(form, f"{what}: the lexicon window's controls are found over AT-SPI") and (
        lexicon, app, form)


@scenario(*READS, "strace", "import")
def splash_then_lexicon_window(args, env, record):
    """The splash: mapped first, alone, 329 x 197 and centred, a splash window without a frame,
    with the program's icon; then the lexicon window, 644 x 421 below its menu bar, of the class
    the desktop entry names, its controls found over AT-SPI."""
    with traced(args, env, record, "splash") as program:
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
        # openbox sets the extents once it manages the window, which a loaded machine delays.
        def frame_extents():
            value = program.x("xprop", "-id", splash, "_NET_FRAME_EXTENTS").stdout
            return value if "=" in value else ""
        extents = wait_for(frame_extents, TOOL_PATIENCE) or "not set"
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
        if check(form, "the lexicon window's controls are found over AT-SPI"):
            program.close_ends(lexicon, "splash: closing the lexicon window")


@scenario(*READS, "strace")
def links_open_page_and_mails(args, env, record):
    """The banner, the mail label and the menu's Wörter vorschlagen each hand the stand-in
    xdg-open their address, and nothing else."""
    with traced(args, env, record, "links") as program:
        found = lexicon_controls(program, "links")
        if found:
            lexicon, _, form = found
            links(program, form, record, args.page, args.editors_mail)
            program.close_ends(lexicon, "links: closing the lexicon window")


@scenario(*READS, "strace", "xclip")
def paste_into_the_meaning_box(args, env, record):
    """Pasting into the meaning box: nothing from an empty clipboard or selection, text from X."""
    with traced(args, env, record, "paste") as program:
        found = lexicon_controls(program, "paste")
        if found:
            lexicon, _, form = found
            paste(program, form)
            program.close_ends(lexicon, "paste: closing the lexicon window")


@scenario(*READS, "strace")
def selection_multiple_requests(args, env, record):
    """The meaning box's selection asked for with MULTIPLE requests, well-formed and not, by
    another X client (selection_requests)."""
    with traced(args, env, record, "selection") as program:
        found = lexicon_controls(program, "selection")
        if found:
            lexicon, _, form = found
            first_term(program, form)
            selection_requests(program, form)
            program.close_ends(lexicon, "selection: closing the lexicon window")


@scenario(*READS, "strace")
def selection_requests_keep_the_display_free(args, env, record):
    """MULTIPLE requests of every size, a burst of them, and requests during a paste keep no other
    client of the display waiting (display_kept_free)."""
    with traced(args, env, record, "selection-display") as program:
        found = lexicon_controls(program, "selection, display free")
        if found:
            lexicon, _, form = found
            first_term(program, form)
            display_kept_free(program, form)
            program.close_ends(lexicon, "selection, display free: closing the lexicon window")


@scenario(*READS, "strace", "import")
def quiz_by_mouse(args, env, record):
    """Vokabeln pauken, from the menu opened by a click, swaps the lexicon window for the quiz,
    which carries the program's icon; a click on an answer's text grades it; Beenden brings the
    lexicon window back."""
    with traced(args, env, record, "quiz") as program:
        found = lexicon_controls(program, "quiz")
        if not found:
            return
        lexicon, app, form = found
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
            score = quiz["0 von 0", "label"]  # "0 / 0", read as a count
            check(accessible.wait_for(lambda: score.name in ("Richtig", "Falsch"), 5),
                  f"clicking the first answer's text grades it: {score.name}")
            time.sleep(0.3)
            program.screenshot(training, os.path.join(args.out, "training.png"))
            program.click(quiz["Beenden", "push button"])
            check(wait_for(lambda: program.mapped(LEXICON_TITLE), 5),
                  "Beenden brings the lexicon window back")
            check(not program.mapped(TRAINING_TITLE), "and unmaps the training window")
        program.close_ends(lexicon, "quiz: closing the lexicon window")


@scenario(*READS, "strace", "import")
def about_window_by_keys(args, env, record):
    """Alt+D, Right and Enter open the about window, active, and Enter closes it without a mail;
    F1 opens it again beside the lexicon window, a dialog of it with the program's icon; closing
    the lexicon window then ends the program."""
    with traced(args, env, record, "about") as program:
        found = lexicon_controls(program, "about")
        if not found:
            return
        lexicon, _, form = found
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


def read_window(app, title):
    """The controls of the program's window of that title, once it shows, by name and role."""
    window = accessible.wait_for(lambda: accessible.find(app, title, "frame", showing=True), 10)
    return window and accessible.controls(window)


def first_answer(quiz):
    """The text of the top answer row: the answers' group is the panel named by the score and the
    question that holds the radio buttons."""
    group = next(node for node in accessible.walk(quiz[TRAINING_TITLE, "frame"])
                 if accessible.role(node) == "panel" and "Frage: " in node.name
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


def first_term(program, form):
    """Clicks the first term: the meaning box shows its meaning."""
    program.click(form["Begriffe: Sie sucht Ihn", "list"].getChildAtIndex(0))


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
    first_term(program, form)  # the box is reset


def convert_primary(client, window, target, atoms=None, kind=None, format=32, sent=False):
    """Asks for the primary selection in target, into a property of window that first holds the
    atoms (of type kind, ATOM_PAIR unless given) when there are any; returns the SelectionNotify's
    property, or None when none came within five seconds. With sent, the request is a
    SelectionRequest the client sends the owner itself (SendEvent), which the server marks as
    sent by a client, not by itself."""
    from Xlib import X, Xatom
    from Xlib.protocol import event as xevent
    prop = client.intern_atom("ZW_REQUEST")
    window.delete_property(prop)
    if atoms is not None:
        kind = kind or client.intern_atom("ATOM_PAIR")
        # In pieces of 64 kB, each within the protocol's plain request size.
        window.change_property(prop, kind, format, atoms[:16384])
        for start in range(16384, len(atoms), 16384):
            window.change_property(prop, kind, format, atoms[start:start + 16384],
                                   mode=X.PropModeAppend)
    if sent:
        owner = client.get_selection_owner(Xatom.PRIMARY)
        owner.send_event(xevent.SelectionRequest(
            time=X.CurrentTime, owner=owner, requestor=window, selection=Xatom.PRIMARY,
            target=client.intern_atom(target), property=prop), event_mask=0)
    else:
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
        # Sent by a client itself, a request is answered as one from the server: Qt's clipboard,
        # which would take a list of type ATOM and overflow on an odd-length one, never sees it.
        for name, atoms, kind, answer in (
                ("a list of type ATOM", [utf8, first], Xatom.ATOM, X.NONE),
                ("an odd-length list", [utf8, first, targets, second, utf8], None, X.NONE),
                ("a well-formed list", [utf8, first, targets, second], None,
                 client.intern_atom("ZW_REQUEST"))):
            answered = convert_primary(client, window, "MULTIPLE", atoms, kind, sent=True)
            check(answered == answer,
                  f"MULTIPLE sent by a client with {name} is answered as from the server "
                  f"({answered})")
            time.sleep(0.2)
            if not check(program.process.poll() is None, "and the program keeps running"):
                return
    finally:
        client.close()


def display_kept_free(program, form):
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


@scenario()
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


@scenario("strace")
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


# Seconds a start may take to its lexicon window on a loaded machine: the program's own bounds
# alone (the buses' and the compositor's probes, 3.5 s; the watchdog's 10 s to the first window;
# the splash's second) come to nearly 15, and its own session bus, the dynamic linker and the
# libraries it reads from disk come on top.
LEXICON_WITHIN = 60


def report_up_to_lexicon(args, env, what, log, trace=None):
    """Runs the program until its lexicon window is mapped, then closes that: what the program
    printed (Qt's reports, as env asks for them), or None if the window never came."""
    program = Program(args.program, env, trace=trace, log=log)
    try:
        # A program that has ended maps no window: waiting on would only hide why.
        wait_for(lambda: program.mapped(LEXICON_TITLE) or program.process.poll() is not None,
                 LEXICON_WITHIN, 0.05)
        lexicon = program.mapped(LEXICON_TITLE)
        status = program.process.poll()
        why = ""
        if not lexicon and status is not None:
            with open(log, errors="replace") as f:
                own = [line for line in f.read().splitlines() if line.startswith("zwinkerbuch")]
            why = f" (it ended with {status}: {own[-1] if own else 'no line of its own'})"
        elif not lexicon:
            why = f" (not within {LEXICON_WITHIN} s)"
        if not check(lexicon, f"{what}: the lexicon window is mapped{why}"):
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


@scenario()
def no_missing_family_without_liberation(args, env):
    """Where fontconfig hides Liberation, as on a system without fonts-liberation, the program
    still asks for no font family that is not installed up to its lexicon window: another
    metric-compatible font stands in."""
    config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "fonts",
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


@scenario("accessibility", "import", "/usr/bin/convert", "qt6ct")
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


@scenario("strace")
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


@scenario(depth=8)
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


@scenario()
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


@scenario(*READS, "strace")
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


@scenario(*READS, "xclip")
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


@scenario(*READS, "xclip")
def selection_budget(args, env):
    """A MULTIPLE request that asks for the text of a full box (250,000 characters) 40 times over
    gets at most 8 MiB of it in all: the first pairs are converted whole, each with all of the
    text, as many as fit, and every later one is marked as failed (its target None in the list)."""
    from Xlib import X, Xatom, display as xdisplay
    program = Program(args.program, accessible.switched_on(env), own_bus=False)
    line = "sehr lange Bedeutung " * 4 + "\n"
    client = None
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        form = lexicon and read_window(accessible.application(APPLICATION_TITLE, 10),
                                       LEXICON_TITLE)
        if not check(form, "selection budget: the lexicon window's controls are found"):
            return
        subprocess.run(["xclip", "-selection", "clipboard", "-i"],
                       input=(line * (1_000_000 // len(line))).encode(), env=program.env,
                       check=True)
        program.click(form["Bedeutung", "text"])
        program.keys("ctrl+End", "ctrl+v")
        if not check(wait_for(lambda: len(box_text(form)) >= 250_000, 30, 0.2),
                     f"selection budget: the box is full ({len(box_text(form))})"):
            return
        program.keys("ctrl+a")
        client = xdisplay.Display(program.env["DISPLAY"])
        if not check(wait_for(lambda: client.get_selection_owner(Xatom.PRIMARY) != X.NONE, 5),
                     "selection budget: the box's text owns the primary selection"):
            return
        window = client.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        utf8, requested = client.intern_atom("UTF8_STRING"), client.intern_atom("ZW_REQUEST")
        parts = [client.intern_atom(f"ZW_PART_{n}") for n in range(40)]
        answer = convert_primary(client, window, "MULTIPLE",
                                 [atom for part in parts for atom in (utf8, part)])
        if not check(answer == requested, f"selection budget: the request is answered ({answer})"):
            return
        pairs = window.get_full_property(requested, client.intern_atom("ATOM_PAIR"))
        targets = list(pairs.value[0::2]) if pairs else []
        sizes = []
        for part in parts:
            value = window.get_full_property(part, X.AnyPropertyType)
            sizes.append(len(value.value) if value else 0)
        converted = [n for n, target in enumerate(targets) if target == utf8]
        size = sizes[0]
        check(size >= 250_000 and converted == list(range(8 * 1024 * 1024 // size))
              and all(target == X.NONE for target in targets[len(converted):]),
              f"selection budget: the first {8 * 1024 * 1024 // max(size, 1)} pairs of "
              f"{size} bytes each are converted, at most 8 MiB in all, the others marked as "
              f"failed (converted: {len(converted)}, the first {converted[:1]}, the last "
              f"{converted[-1:]})")
        check(sizes == [size] * len(converted) + [0] * (len(parts) - len(converted)),
              f"selection budget: each converted pair holds the whole text, the others "
              f"nothing ({sorted(set(sizes))})")
        time.sleep(0.2)
        check(program.process.poll() is None, "selection budget: the program keeps running")
    finally:
        if client:
            client.close()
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


@scenario(*READS)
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


@scenario(styled=True)
def windows_at_the_design_size(args, env):
    """Under the run's style and scale (a style configuration's entry sets them), each window has
    the design's size in the screen's pixels, the scale times its logical size: the lexicon window
    644 wide and, below its menu bar, at least 421 high; the about window 261 x 180 and the quiz
    404 x 388, each opened by key."""
    scale = float(env.get("QT_SCALE_FACTOR", "1"))
    program = Program(args.program, env)

    def sized(window, what, width, height, at_least=False):
        info = program.info(window)
        wide = abs(info.get("width", 0) - width * scale) <= 1
        high = (info.get("height", 0) >= height * scale - 1 if at_least
                else abs(info.get("height", 0) - height * scale) <= 1)
        check(wide and high, f"at {scale}x the {what} is {info.get('width')} x "
              f"{info.get('height')} pixels, for {width} x {height}{' or higher' if at_least else ''}")

    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if not check(lexicon, "design size: the lexicon window is mapped"):
            return
        sized(lexicon, "lexicon window", 644, 421, at_least=True)
        wait_for(lambda: active_window(program) == hex(int(lexicon, 16)), 5)
        program.keys("F1")
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 5)
        if check(about, "F1 maps the about window"):
            sized(about, "about window", 261, 180)
            program.x("wmctrl", "-i", "-c", about)
            wait_for(lambda: not program.mapped(ABOUT_TITLE), 5)
        wait_for(lambda: active_window(program) == hex(int(lexicon, 16)), 5)
        program.keys("F10", "Down", "Return")  # "Vokabeln pauken"
        training = wait_for(lambda: program.mapped(TRAINING_TITLE), 5)
        if check(training, "the menu maps the quiz"):
            sized(training, "quiz", 404, 388)
            program.x("wmctrl", "-i", "-c", training)  # back to the lexicon window
            wait_for(lambda: program.mapped(LEXICON_TITLE), 5)
        program.close_ends(lexicon, "closing the lexicon window")
    finally:
        program.stop()


@scenario(*READS, "import", "/usr/bin/convert")
def focus_marks_follow_keys_and_mouse(args, env):
    """The focus shows as desktops show it: not in a window that opened with no key pressed, nor
    in one the mouse opened, until a key is pressed in it; a mouse press hides it again; a window a
    key opened shows it at once."""
    program = Program(args.program, accessible.switched_on(env), own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        app = lexicon and accessible.application(APPLICATION_TITLE, 10)
        form = app and read_window(app, LEXICON_TITLE)
        if not check(form, "focus marks: the lexicon window's controls are found"):
            return
        window = form[LEXICON_TITLE, "frame"]
        terms = ("Begriffe: Sie sucht Ihn", "list")
        if not check(accessible.wait_for(lambda: focused_control(window) == terms, 5),
                     f"focus marks: the term list has the focus: {focused_control(window)}"):
            return
        origin = program.info(lexicon)
        x, y, width, height = accessible.extents(form[terms].getChildAtIndex(0))
        first = os.path.join(args.out, "marks-first-term.png")
        program.screenshot(lexicon, first)
        colours = set(crop(first, x - origin["x"] + width // 2, y - origin["y"], width // 2 - 1,
                           height))
        check(len(colours) == 1, f"focus marks: at start the first term shows none: {colours}")

        program.click(form["Info", "menu item"])
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 5)
        dialog = about and accessible.wait_for(
            lambda: accessible.find(app, ABOUT_TITLE, "dialog", showing=True), 10)
        box = dialog and accessible.controls(dialog)
        if not check(about and wait_for(lambda: active_window(program) == about, 5),
                     "focus marks: a click on Info opens the about window, active"):
            return
        if not check(box and ("OK", "push button") in box,
                     f"focus marks: the about window's OK is found: {box and list(box)}"):
            return
        at = program.info(about)
        ok_x, ok_y, ok_width, ok_height = accessible.extents(box["OK", "push button"])

        def ok_button(name):
            """The pixels of "OK" and three round it, as the about window shows them now."""
            shot = os.path.join(args.out, name)
            program.screenshot(about, shot)
            return crop(shot, ok_x - at["x"] - 3, ok_y - at["y"] - 3, ok_width + 6, ok_height + 6)

        time.sleep(0.3)
        by_mouse = ok_button("marks-about-by-mouse.png")
        program.keys("Escape")
        if not check(wait_for(lambda: not program.mapped(ABOUT_TITLE), 5),
                     "focus marks: Escape closes the about window"):
            return
        wait_for(lambda: active_window(program) == hex(int(lexicon, 16)), 5)
        program.keys("F1")
        about = wait_for(lambda: program.mapped(ABOUT_TITLE), 5)
        if not check(about and wait_for(lambda: active_window(program) == about, 5),
                     "focus marks: F1 opens the about window, active"):
            return
        check(wait_for(lambda: ok_button("marks-about-by-f1.png") != by_mouse, 5),
              "focus marks: opened by F1, the about window shows them at OK at once, where "
              "opened by the mouse it showed none")
        program.click(box["Programmiert von", "label"])  # takes no focus
        check(wait_for(lambda: ok_button("marks-about-after-a-click.png") == by_mouse, 5),
              "focus marks: a mouse press in the about window hides them again")
        program.keys("Tab", "Tab")  # the mail link, then "OK" again
        check(wait_for(lambda: ok_button("marks-about-after-keys.png") != by_mouse, 5),
              "focus marks: keys show them again")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


@scenario(*READS, "import", "/usr/bin/convert")
def focus_mark_leaves_the_first_term(args, env):
    """The first term shows the focus while no term is current; once a key makes another term
    current, the first one shows no mark on the screen, without the window being drawn anew."""
    program = Program(args.program, accessible.switched_on(env), own_bus=False)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        app = lexicon and accessible.application(APPLICATION_TITLE, 10)
        form = app and read_window(app, LEXICON_TITLE)
        if not check(form, "focus mark: the lexicon window's controls are found"):
            return
        wait_for(lambda: active_window(program) == hex(int(lexicon, 16)), 5)
        window = form[LEXICON_TITLE, "frame"]
        terms = ("Begriffe: Sie sucht Ihn", "list")
        if not check(accessible.wait_for(lambda: focused_control(window) == terms, 5),
                     f"focus mark: the term list has the focus: {focused_control(window)}"):
            return
        terms = form[terms]
        origin = program.info(lexicon)
        x, y, width, height = accessible.extents(terms.getChildAtIndex(0))
        # The first term's right half, beyond its text: the list's base alone, or its mark.
        place = (x - origin["x"] + width // 2, y - origin["y"], width // 2 - 1, height)

        def colours(name):
            shot = os.path.join(args.out, name)
            program.screenshot(lexicon, shot)
            return set(crop(shot, *place))

        program.keys(*["Tab"] * 5)  # round the window, back to the list
        marked = wait_for(lambda: len(colours("first-term-marked.png")) > 1, 5)
        check(marked, "focus mark: once Tab went round, the first term shows the focus")
        program.keys("b")  # "bezaubernd", the third term
        left = wait_for(lambda: len(colours("first-term-after-a-key.png")) == 1, 5)
        check(left, "focus mark: another term current, the first shows none: "
              f"{colours('first-term-after-a-key.png')}")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


def settled_place(program, window):
    """Where the window stands once the window manager has framed and placed it: the same place
    read twice, 0.3 s apart (within 5 s)."""
    def place():
        info = program.info(window)
        return info.get("x"), info.get("y")
    last = place()
    for _ in range(16):
        time.sleep(0.3)
        now = place()
        if now == last:
            break
        last = now
    return last


@scenario("xdotool")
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
            # Now and then (under load) openbox places a later opening at the pointer instead of
            # where the program asked; a third opening tells that apart from a first opening out
            # of place, which differs from every later one.
            places = []
            for _ in range(3):
                if len(places) == 2 and abs(places[1][0] - places[0][0]) <= 1 \
                        and abs(places[1][1] - places[0][1]) <= 1:
                    break
                program.x("xdotool", "windowactivate", "--sync", lexicon)
                program.keys(*keys)
                window = wait_for(lambda: program.mapped(title), 5)
                if not check(window, f"openings: {what} is mapped"):
                    return
                places.append(settled_place(program, window))
                program.x("wmctrl", "-i", "-c", window)
                wait_for(lambda: not program.mapped(title), 5)
                wait_for(lambda: program.mapped(LEXICON_TITLE), 5)
            check(any(abs(x - places[0][0]) <= 1 and abs(y - places[0][1]) <= 1
                      for x, y in places[1:]),
                  f"{what} opens the first time where it opens later: {places[0]}, then "
                  f"{places[1:]}")
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


def frame_off_centre(program, window):
    """How far the middle of the window's frame (the window with the extents the window manager
    gives its frame) lies from the screen's middle, x and y, in pixels, once it is placed."""
    x, y = settled_place(program, window)
    info = program.info(window)
    extents = program.x("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
    left, right, top, bottom = (int(v) for v in
                                re.findall(r"\d+", extents.partition("=")[2])[:4] or (0,) * 4)
    middle = (x - left + (left + info["width"] + right) / 2,
              y - top + (top + info["height"] + bottom) / 2)
    return middle[0] - SCREEN[0] / 2, middle[1] - SCREEN[1] / 2


@scenario("xdotool")
def windows_open_centred(args, env):
    """The lexicon window, the about window and the quiz each open the first time with their
    frame in the middle of the screen, to the pixel: the window manager adds the frame only as it
    maps a window, and the lexicon window, the first framed one, has no other to go by."""
    program = Program(args.program, env)
    try:
        lexicon = wait_for(lambda: program.mapped(LEXICON_TITLE), 20)
        if not check(lexicon, "centred: the lexicon window is mapped"):
            return
        for what, keys, title in (("the lexicon window", (), LEXICON_TITLE),
                                  ("the about window", ("F1",), ABOUT_TITLE),
                                  ("the quiz", ("F10", "Down", "Return"), TRAINING_TITLE)):
            if keys:
                program.x("xdotool", "windowactivate", "--sync", lexicon)
                program.keys(*keys)
            window = wait_for(lambda: program.mapped(title), 5)
            if not check(window, f"centred: {what} is mapped"):
                return
            off = frame_off_centre(program, window)
            check(all(abs(d) <= 1 for d in off),
                  f"{what} opens with its frame in the middle of the screen: off by {off}")
            if keys:
                program.x("wmctrl", "-i", "-c", window)
                wait_for(lambda: not program.mapped(title), 5)
                wait_for(lambda: program.mapped(LEXICON_TITLE), 5)
        program.x("wmctrl", "-i", "-c", lexicon)
        program.ended(10)
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main("program", "desktop-entry", "out", "page", "editors-mail", needs=NEEDS))
