#!/usr/bin/python3
"""Reads the program through AT-SPI from outside the process, as a screen reader does.

Runs inside its own session bus (it starts itself again under dbus-run-session) with the
accessibility bus launched, the program on the real xcb platform under Xvfb with Qt's
accessibility switched on. Checks the names and roles a screen reader finds, presses the banner
link through its action, picks a term by clicking at the list item's extents, opens the quiz,
answers through the radio button's action and reads the verdict; makes a table's calls on the
lists and edits the meaning box over the bus, out of range. Each scenario starts the program
afresh. What a screen reader says of all this is the screen-reader test's (orca.py).

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import harness as rw  # noqa: E402
from accessible import (application, centre, find, press, raw_call, role,  # noqa: E402
                        switched_on, wait_for, walk)

APP_NAME = rw.APPLICATION_TITLE
check = rw.check
NEEDS = ("display", "accessibility", "xdotool", "xwininfo", "xprop")


def started(args, env):
    """The program on the accessibility bus: (program, its application, the lexicon window's
    frame), or None, checked, with the program stopped at the scenario's end."""
    program = rw.Program(args.program, switched_on(env), own_bus=False, log=os.devnull)
    app = application(APP_NAME, 30)
    if not check(app, "the program is on the accessibility bus, named by its title"):
        return program, None
    lexicon = wait_for(lambda: find(app, "ZORVANO - Zwinkerbuch", "frame", showing=True), 10)
    if not check(lexicon, "the lexicon window is a frame a screen reader finds"):
        return program, None
    return program, (app, lexicon)


@rw.scenario()
def lexicon_window_read(args, env, record):
    """The lexicon window's controls by name and role; the banner link pressed through its action
    opens the publisher's page; a term clicked at its extents shows its meaning."""
    program, found = started(args, env)
    try:
        if not found:
            return
        _, lexicon = found
        expected = [("Begriffe: Sie sucht Ihn", "list"), ("Bedeutung", "text"),
                    ("Sie sucht Ihn", "radio button"), ("Er sucht Sie", "radio button"),
                    ("E-Mail an die Redaktion", "link"), ("Webseite des Verlags", "link"),
                    ("Datei", "menu item"), ("Info", "menu item")]
        for name, role_name in expected:
            check(find(lexicon, name, role_name) is not None,
                  f"lexicon window: {role_name} \"{name}\"")

        banner = find(lexicon, "Webseite des Verlags", "link")
        if banner:
            press(banner, "press")
            check(wait_for(lambda: rw.read_record(record) == args.page.encode() + b"\0", 10),
                  "pressing the banner link opens the publisher's page")

        terms = find(lexicon, "Begriffe: Sie sucht Ihn", "list")
        box = find(lexicon, "Bedeutung", "text")
        if terms and box:
            item = next((c for c in walk(terms) if c.name == "mollig "), None)
            if check(item is not None, "the term list's items are readable"):
                x, y = centre(item)
                subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env)
                text = box.queryText()
                check(wait_for(lambda: text.getText(0, -1) == "\n\nfett", 5),
                      f"clicking the term shows its meaning: {text.getText(0, -1)!r}")
    finally:
        program.stop()


@rw.scenario()
def quiz_answered_by_action(args, env):
    """The quiz opened by its menu item's action: its question and three answers read, each
    answer named by its text; an answer pressed through its action, the score reads the
    verdict."""
    program, found = started(args, env)
    try:
        if not found:
            return
        app, lexicon = found
        trainer = find(lexicon, "Vokabeln pauken", "menu item")
        if check(trainer is not None, "the menu item \"Vokabeln pauken\" is there"):
            press(trainer, "press", "click", "trigger", "toggle")
        quiz = wait_for(lambda: find(app, "ZORVANO - Kontakt Training", "frame", showing=True),
                        10)
        if not check(quiz, "the quiz opens from its menu item's action"):
            return
        question = wait_for(lambda: next((n for n in walk(quiz)
                                          if n.name.startswith("Frage: ")), None), 5)
        check(question is not None and len(question.name) > len("Frage: "),
              f"the question is read: {question.name if question else None!r}")
        answers = [n for n in walk(quiz) if role(n) == "radio button"
                   and n.name not in ("Sie sucht Ihn", "Er sucht Sie")]
        check(len(answers) == 3 and len({a.name for a in answers}) == 3 and all(a.name
                                                                              for a in answers),
              f"three answers, each named by its text: {[a.name for a in answers]}")

        if answers:
            press(answers[0], "press", "click", "toggle", "check")
        verdict = wait_for(lambda: next((n for n in walk(quiz)
                                         if n.name in ("Richtig", "Falsch")), None), 5)
        check(verdict is not None, "the score label reads the verdict")
    finally:
        program.stop()


@rw.scenario()
def list_table_calls_out_of_range(args, env):
    """Any program on the accessibility bus can make a table's calls on a list box, with cells out
    of range, and must not end the program by them: the term lists and the hidden lists of
    meanings alike."""
    program, found = started(args, env)
    try:
        if not found:
            return
        _, lexicon = found
        lists = [n for n in walk(lexicon) if role(n) == "list"]
        calls = [(method, "(ii)", cell) for method in ("IsSelected", "GetRowExtentAt",
                                                       "GetColumnExtentAt")
                 for cell in ((0, 1), (100000, 0), (-1, 0))]
        calls += [(method, "(i)", (index,)) for method in ("GetRowHeader",
                                                           "GetRowColumnExtentsAtIndex")
                  for index in (100000, -1)]
        for node in lists:
            for method, signature, arguments in calls:
                raw_call(node, "org.a11y.atspi.Table", method, signature, arguments)
        started_at = time.monotonic()
        name, error = raw_call(lexicon, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                               ("org.a11y.atspi.Accessible", "Name"))
        check(len(lists) >= 4 and program.process.poll() is None
              and name == ("ZORVANO - Zwinkerbuch",) and time.monotonic() - started_at < 1,
              f"a table's calls for a cell out of range leave the program running and answering "
              f"({len(lists)} lists; {name or error})")
    finally:
        program.stop()


@rw.scenario()
def meaning_box_edits_keep_to_bounds(args, env):
    """Edits over AT-SPI keep to the bounds typing and pasting keep to (250,000 characters, a word
    of 1,000 letters), and positions outside the text are put within it; each call is answered
    within a second (five under the sanitizers)."""
    program, found = started(args, env)
    try:
        if not found:
            return
        _, lexicon = found
        bound = 5.0 if rw.sanitized(args.program) else 1.0
        box = find(lexicon, "Bedeutung", "text")
        if check(box is not None, "the meaning box is on the accessibility bus"):
            def length():
                held, _ = raw_call(box, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                                   ("org.a11y.atspi.Text", "CharacterCount"))
                return held[0] if held else -1

            # Qt's bridge lengthens an inserted text to the length given without filling it:
            # what that inserts is whatever its memory held, so only the bounds are checked.
            edits = [("SetTextContents", "(s)", ("x" * 300_000,), 1_000),
                     ("InsertText", "(isi)", (2_147_483_647, " y", 2), 1_002),
                     ("CopyText", "(ii)", (0, 2_147_483_647), 1_002),
                     ("CutText", "(ii)", (2_147_483_647, 2_147_483_647), 1_002),
                     ("DeleteText", "(ii)", (2_147_483_647, 1_000), 1_000),
                     ("InsertText", "(isi)", (-7, "z ", 2), 1_002),
                     ("DeleteText", "(ii)", (-5, 2_147_483_647), 0),
                     ("InsertText", "(isi)", (0, "x", 1_000_000), None),
                     ("SetTextContents", "(s)", ("lacht " * 50_000,), 250_000),
                     ("InsertText", "(isi)", (2_147_483_647, " nie", 4), 250_000)]
            wrong = []
            for method, signature, arguments, held in edits:
                started_at = time.monotonic()
                _, error = raw_call(box, "org.a11y.atspi.EditableText", method, signature,
                                    arguments, timeout_ms=10_000)
                took = time.monotonic() - started_at
                if error or took >= bound or not (length() == held
                                               or held is None and length() <= 250_000):
                    shown = tuple(len(a) if isinstance(a, str) else a for a in arguments)
                    wrong.append(f"{method}{shown}: "
                                 f"{error or f'{took:.1f} s, {length()} characters held'}")
            check(not wrong and program.process.poll() is None,
                  f"edits over AT-SPI keep to the box's bounds and are answered within "
                  f"{bound:.0f} s ({'; '.join(wrong) or 'all answered'})")
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(rw.main("program", "page", needs=NEEDS))
