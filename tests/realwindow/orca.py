#!/usr/bin/python3
"""What a blind user hears: the real program under the real screen reader, Orca.

Orca runs with its own defaults, in a temporary home, on a private session bus with the
accessibility bus, beside the program under Xvfb and openbox; the program finds Orca as it would
on a desktop (nothing switches its accessibility on for it). The test drives the program by
keyboard only and checks what Orca speaks: every utterance, as Orca writes it to its debug log
(its SPEECH OUTPUT lines, taken line by line as Orca writes them; the log itself is written in
blocks and so read late):
the splash's name, a chosen term's meaning, the meaning again in the text box (in a German voice),
the about window's content, the quiz's question, the verdicts (a wrong one with the right answer)
and the score, "where am I" and a flat review of the answers, and a run that opens with the
answers still locked from the last. Speech goes through speech-dispatcher
and espeak-ng to libao's null driver, so no sound device is needed.

To know which answer is right, the test reads the lexicon's terms and meanings over AT-SPI once,
as a sighted helper would read the screen; everything it checks is what Orca said. The lexicon
window with the about window, and the quiz, are a scenario each, each with Orca and the program
started afresh.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                "e2e"))
import accessible  # noqa: E402
import harness as rw  # noqa: E402

ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
NEEDS = ("display", "accessibility", "xlib", "xdotool", "orca", "speech-dispatcher",
         ESPEAK_MODULE)
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\[?\{.*)?$")
# The language Orca's speech generator asks a voice for ("language='de'"; Orca 43 and 48 ask, and
# speak on in the default voice), and the voice Orca 51 switches to for it.
GERMAN_VOICE = re.compile(r"voice requested.*language='\s*de\b")
GERMAN_FAMILY = re.compile(r"Family updated to .*'lang': 'de'")
# Orca, with what it speaks written to a file line by line: each utterance, and the language each
# voice is asked for, passes through Orca's debug output (debug.println in Orca 43;
# debug._print_text, under every message and token list, from Orca 48 on), whose own file is
# written in blocks.
WITH_SPEECH_LOG = """
import runpy, sys
from orca import debug
speech_log = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
name = next((n for n in ("_print_text", "println") if hasattr(debug, n)), None)
if name is None:
    sys.exit("this Orca writes its debug output through neither _print_text nor println")
original = getattr(debug, name)
def tee(level, text="", *args, **kwargs):
    if str(text).startswith("SPEECH OUTPUT:") or "voice requested" in str(text) \\
            or "Family updated" in str(text):
        speech_log.write(str(text).replace("\\n", " ") + "\\n")
    return original(level, text, *args, **kwargs)
setattr(debug, name, tee)
sys.argv = sys.argv[2:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""
check = rw.check
# Where Orca's phrases differ between its versions, each from the Orca version on that speaks it
# so: the splash as it appears, the lexicon window as it gets the focus, and the focused button of
# the about window as it opens (None: not always said).
WINDOW_PHRASES = [
    (43, "notification ZORVANO - Zwinkerbuch", "ZORVANO - Zwinkerbuch frame", "OK"),
    # Orca 48 reads a dialog it finds active while it handles the key that opened it, and then
    # moves to the dialog's focused button without saying it ("Notify: False" in its debug log):
    # whether "OK" is said depends on which of the two Orca handles first.
    (48, "notification ZORVANO - Zwinkerbuch", "ZORVANO - Zwinkerbuch frame", None),
    # Orca 51 speaks neither the notification's role nor the lexicon window's.
    (51, "ZORVANO - Zwinkerbuch", "ZORVANO - Zwinkerbuch", None),
]


def orca_version():
    """The major version of this machine's Orca."""
    # "43.1", or "Orca version 51.1, AT-SPI2 version: 2.62.1"
    printed = subprocess.run(["orca", "--version"], capture_output=True, text=True)
    found = re.search(r"(\d+)\.\d+", printed.stdout + printed.stderr)
    if not found:
        raise RuntimeError(f"orca --version names no version: {printed.stdout!r}")
    return int(found.group(1))


def window_phrases():
    """What this machine's Orca says for the splash, the lexicon window and the about window's
    focused button."""
    major = orca_version()
    return next(phrases for version, *phrases in reversed(WINDOW_PHRASES) if version <= major)


def in_order(heard, phrases):
    """Whether utterances start with each of the phrases, one after the other, in that order."""
    position = 0
    for phrase in phrases:
        position = next((i + 1 for i in range(position, len(heard))
                         if heard[i].startswith(phrase)), None)
        if position is None:
            return False
    return True


class Orca:
    """Orca with its debug log, and what it has said so far."""

    def __init__(self, env, out):
        self.log = os.path.join(out, "orca-speech.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        home = env["HOME"]
        # Speech goes nowhere: speech-dispatcher plays through libao, whose driver is the null one.
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        with open("/etc/speech-dispatcher/speechd.conf") as system, open(
                os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as own:
            own.write(system.read() + '\nAudioOutputMethod "libao"\n')
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        # Started through the interpreter, so that a user's own Orca is not taken for this one's
        # (Orca looks for other processes named orca). It names itself orca once it runs, and
        # looks for others with pgrep: a stand-in that finds none keeps it from refusing to start
        # beside the user's Orca or another run's, or from ending theirs. Its debug log is kept for
        # a failure's reading.
        tools = os.path.join(home, "orca-tools")
        os.makedirs(tools)
        with open(os.path.join(tools, "pgrep"), "w") as pgrep:
            pgrep.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(tools, "pgrep"), 0o700)
        self.process = subprocess.Popen(
            [sys.executable, "-c", WITH_SPEECH_LOG, self.log, shutil.which("orca"),
             "--debug-file", os.path.join(out, "orca-debug.log")],
            env=dict(env, PATH=tools + os.pathsep + env["PATH"]),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def said(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log, errors="replace") as f:
                return [m.group(1).strip() for m in map(SPEECH.search, f) if m]
        except FileNotFoundError:
            return []

    def german_voices(self, switched=False):
        """How many voices Orca has asked for in German so far (switched: how many times Orca
        has switched its voice to German)."""
        pattern = GERMAN_FAMILY if switched else GERMAN_VOICE
        try:
            with open(self.log, errors="replace") as f:
                return sum(1 for line in f if pattern.search(line))
        except FileNotFoundError:
            return 0

    def wait(self, since, expected, timeout=20):
        """The utterances after the first `since` ones, once every expected text is among them
        (as part of an utterance); the utterances so far if the timeout comes first."""
        def heard():
            new = self.said()[since:]
            spoken = " | ".join(new)
            return new if all(text in spoken for text in expected) else None
        return rw.wait_for(heard, timeout, 0.1) or self.said()[since:]

    def stop(self):
        self.process.kill()
        self.process.wait(5)


def say_after(orca, env, keys, expected, what):
    """Presses keys, one after the other, and checks that Orca then says every expected text."""
    # A user's pause: letters typed quickly into a list run together as one search.
    time.sleep(1)
    since = len(orca.said())
    rw.press_keys(env, *keys, pause=0.3)
    heard = orca.wait(since, expected)
    spoken = " | ".join(heard)
    check(all(text in spoken for text in expected),
          f"{what}: Orca says {expected} — heard {heard}")
    return heard


def question_heard(heard, term):
    """Whether Orca said the question "Frage: <term>"; speech drops a trailing blank."""
    if term is None:
        return False
    question = f"Frage: {term}"
    return any(question in utterance or utterance.rstrip(". ").endswith(question.rstrip())
               for utterance in heard)


def lexicon_meanings(app):
    """The terms of "Sie sucht Ihn" with their meanings, read over AT-SPI."""
    terms = accessible.find(app, "Begriffe: Sie sucht Ihn", "list")
    return {item.name: item.description for item in accessible.walk(terms)
            if accessible.role(item) in ("list item", "table cell")} if terms else {}


def answers(app):
    """The quiz's question and its three answers, top to bottom, read over AT-SPI."""
    quiz = accessible.find(app, rw.TRAINING_TITLE, "frame", showing=True)
    # The group is named by the score and the question: "1 von 2. Frage: <term>".
    group = next((node for node in accessible.walk(quiz) if accessible.role(node) == "panel"
                  and "Frage: " in node.name
                  and any(accessible.role(n) == "radio button" for n in accessible.walk(node))),
                 None)
    if not group:
        return None, []
    buttons = [n for n in accessible.walk(group) if accessible.role(n) == "radio button"]
    buttons.sort(key=lambda n: accessible.extents(n)[1])
    return group.name.partition("Frage: ")[2], [b.name for b in buttons]


def answer(orca, env, app, meanings, right, score_before):
    """Answers the shown question rightly or wrongly by keyboard; returns what Orca said."""
    term, rows = answers(app)
    if not check(term in meanings and len(rows) == 3, f"the quiz shows a question: {term!r}"):
        return None
    correct = rows.index(meanings[term]) if meanings[term] in rows else 0
    row = correct if right else (correct + 1) % 3
    keys = ["Down"] * row + ["space"]
    # After a wrong answer the right one is heard with the verdict, as the marker shows it.
    verdict = ["Richtig"] if right else ["Falsch", f"Richtig ist: {meanings[term]}"]
    return say_after(orca, env, keys, ["Weiter"] + verdict,
                     f"a {'right' if right else 'wrong'} answer (after {score_before})")


def review_answers(orca, env, app, major):
    """"Where am I" on the first answer, then a flat review at each answer: the line of the
    focused answer and the line above it read its text once."""
    term, rows = answers(app)
    if not check(len(rows) == 3, f"the quiz shows three answers: {rows}"):
        return
    say_after(orca, env, ["KP_Enter"], [f"Frage: {term.strip()}", rows[0]],
              "\"where am I\" on the first answer")
    # Orca 43 counts a group's members only by a member-of relation, which Qt's bridge cannot
    # give; Orca 48 and later count the radio buttons that share the answers' group, and give
    # the place in the detailed "where am I" (pressed twice), Orca 48 in the brief one too.
    if major >= 48:
        time.sleep(1)
        since = len(orca.said())
        rw.press_keys(env, "KP_Enter", "KP_Enter", pause=0.1)
        place = re.compile(r"\b1\b\D{1,12}\b3\b")
        rw.wait_for(lambda: place.search(" | ".join(orca.said()[since:])), 10, 0.1)
        heard = orca.said()[since:]
        check(place.search(" | ".join(heard)),
              f"\"where am I\" gives the first answer's place, 1 of 3: {heard}")
    # Orca 51 starts each flat review command from the focus again, whatever the last one read.
    for row, text in enumerate(rows):
        if row:
            say_after(orca, env, ["Down"], [text], f"Down to answer {row + 1}")
        time.sleep(1)
        since = len(orca.said())
        for key in ["KP_Up", "KP_Home"]:
            rw.press_keys(env, key)
            time.sleep(0.8)
        lines = orca.said()[since:]
        check(len(lines) >= 2 and " | ".join(lines).count(text) == 1,
              f"flat review reads answer {row + 1} once on its line and the line above: {text!r}"
              f" — heard {lines}")
    say_after(orca, env, ["Up", "Up"], [rows[0]], "Up to the first answer again")

def category_changes(orca, env, app):
    """From the first answer to the categories and along them: each change draws a new question,
    which Orca reads with the category chosen, with its answers; Tab goes on to the answers."""
    say_after(orca, env, ["shift+Tab"], ["Sie sucht Ihn"], "Shift+Tab to the category")
    for key, category in (("Right", "Er sucht Sie"), ("Left", "Sie sucht Ihn")):
        heard = say_after(orca, env, [key], [category, "Frage: ", "Antworten: "],
                          f"{key} to \"{category}\"")
        term, rows = answers(app)
        spoken = " | ".join(heard)
        check(term and len(rows) == 3 and f"Frage: {term.strip()}" in spoken
              and all(row in spoken for row in rows),
              f"with \"{category}\" the new question {term!r} and its answers {rows}")
    _, rows = answers(app)
    say_after(orca, env, ["Tab"], rows[:1], "Tab to the first answer")


@contextlib.contextmanager
def orca_and_program(args, env, name):
    """Orca, then the program, in a session where the accessibility bus runs: yields (orca, the
    program's application over AT-SPI, what Orca says for the lexicon window and the about
    window's focused button, Orca's major version) once Orca has said the splash and the lexicon
    window, or None, checked. Orca's logs go to a folder of that name in the output folder."""
    env = accessible.on_session_bus(env)
    out = os.path.join(args.out, name)
    os.makedirs(out, exist_ok=True)
    splash, lexicon, about_focus = window_phrases()
    major = orca_version()
    orca = Orca(env, out)
    program = None
    try:
        if not check(orca.wait(0, ["Screen reader on."], rw.TOOL_PATIENCE), "Orca starts"):
            out = orca.process.stdout.read() if orca.process.poll() is not None else ""
            print(out)
            yield None
            return
        program = rw.Program(args.program, env, own_bus=False, log=os.devnull)
        shown = rw.wait_for(lambda: program.mapped(rw.LEXICON_TITLE), 30, 0.02)
        before_lexicon = len(orca.said())
        heard = orca.wait(0, [lexicon, "Begriffe: Sie sucht Ihn"], 30)
        # Where Orca says both windows alike, the splash's is the one said before the lexicon
        # window appeared.
        splash_heard = heard[:before_lexicon] if splash == lexicon else heard
        check(shown and in_order(splash_heard, [splash]) and in_order(heard, [splash, lexicon]),
              f"program start: the splash's name, then the lexicon window — heard {heard}, "
              f"{before_lexicon} of them before the lexicon window appeared")
        app = accessible.application(rw.APPLICATION_TITLE, 10)
        yield orca, env, app, lexicon, about_focus, major
    finally:
        if program:
            program.stop()
        orca.stop()
        # Orca starts speech-dispatcher, which outlives it.
        for pid in rw.processes_with("HOME=" + env["HOME"]):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


@rw.scenario()
def terms_meanings_and_about_spoken(args, env):
    """In the lexicon window: terms chosen by letter and by mouse with their meanings, the meaning
    box in a German voice, a meaning on two lines read whole; F1 and Enter open and close Info,
    its content read."""
    with orca_and_program(args, env, "orca-lexicon") as started:
        if not started:
            return
        orca, env, app, lexicon, about_focus, major = started
        # Terms and meanings as the design pairs them.
        say_after(orca, env, ["h"], ["humorvoll", "albern"], "\"h\" in the term list")
        say_after(orca, env, ["m"], ["mollig", "fett"], "\"m\" in the term list")
        reif = next((item for item in accessible.walk(
            accessible.find(app, "Begriffe: Sie sucht Ihn", "list")) if item.name == "reif "),
            None) if app else None
        if check(reif is not None, "the term \"reif \" is on the screen"):
            x, y = accessible.centre(reif)
            since = len(orca.said())
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env)
            heard = orca.wait(since, ["reif", "welk"])
            check("welk" in " | ".join(heard),
                  f"a click on \"reif \": Orca says its meaning \"welk\" — heard {heard}")
        say_after(orca, env, ["m"], ["mollig", "fett"], "\"m\" in the term list again")
        german_before = [orca.german_voices(), orca.german_voices(switched=True)]
        say_after(orca, env, ["Tab"], ["Bedeutung", "fett"], "Tab to the meaning box")
        # The meaning is German text in any session's language: Orca is asked for a German voice,
        # and Orca 51, which switches voices by the language of a text, switches to it.
        german = [True, major >= 51]
        check(rw.wait_for(lambda: all(orca.german_voices(switched) > german_before[switched]
                                      for switched in (False, True) if german[switched]), 5, 0.1),
              f"the meaning box's text is German to Orca (German voices asked for and switched "
              f"to: {german_before} before, {[orca.german_voices(), orca.german_voices(True)]} "
              f"after)")
        say_after(orca, env, ["shift+Tab"], ["mollig"], "Shift+Tab back to the term list")
        # A meaning the box shows on two lines is read whole.
        say_after(orca, env, ["i"], ["immer fröhlich"], "\"i\" in the term list")
        say_after(orca, env, ["Tab"], ["Bedeutung", "lacht über ihre Witze, bevor sie zu Ende "
                                       "erzählt sind"], "Tab to a meaning on two lines")
        say_after(orca, env, ["shift+Tab"], ["immer fröhlich"], "Shift+Tab back to the term list")

        say_after(orca, env, ["F1"],
                  ["Info", "ZORVANO - Zwinkerbuch", "Freeware", "Version: 1.0",
                   "Programmiert von", args.author] + ([about_focus] if about_focus else []),
                  "F1 opens Info")
        heard = say_after(orca, env, ["Return"], [lexicon], "Enter closes Info")
        check(in_order(heard, [lexicon]), f"and the lexicon window is said on its own: {heard}")


@rw.scenario()
def quiz_by_keyboard_spoken(args, env):
    """The quiz by keyboard alone: opened from the menu, its question; right and wrong answers
    with their verdicts and the score read as a count; "where am I" and a flat review of the
    answers; the categories, each with a new question; a second run with the answers still
    locked."""
    with orca_and_program(args, env, "orca-quiz") as started:
        if not started:
            return
        orca, env, app, lexicon, _, major = started
        meanings = lexicon_meanings(app) if app else {}
        check(len(meanings) == 33 and meanings.get("gebildet ") is None
              and meanings.get("reif ") == "welk",
              f"the lexicon's meanings are readable ({len(meanings)} terms)")

        heard = say_after(orca, env, ["F10", "Down", "Return"],
                          ["ZORVANO - Kontakt Training", "Frage: "], "Vokabeln pauken")
        term, _ = answers(app)
        check(question_heard(heard, term), f"the quiz opens with its question: {term!r}")
        # The menu item is read by its caption, as drawn; its letter is no part of it (Orca 51
        # reads the letter after the caption, as it reads "Alt+D" after "Datei").
        caption = [u for u in heard if u.rstrip(".") == "Vokabeln pauken"]
        check(caption, f"the menu item is read by its caption, \"Vokabeln pauken\": {heard}")

        # The score "1 / 1" is read as a count, "1 von 1".
        if answer(orca, env, app, meanings, right=True, score_before="0 / 0"):
            heard = say_after(orca, env, ["Return"], ["1 von 1", "Frage: "], "Weiter")
            term, _ = answers(app)
            check(question_heard(heard, term),
                  f"Weiter: the score, then the next question {term!r}")
            # The score and the question name one group: its role is said once.
            check(" | ".join(heard).count("panel") == 1,
                  f"on the way into the answers \"panel\" is said once: {heard}")
        if answer(orca, env, app, meanings, right=False, score_before="1 / 1"):
            say_after(orca, env, ["Return"], ["1 von 2", "Frage: "], "Weiter after a wrong answer")
        review_answers(orca, env, app, major)
        category_changes(orca, env, app)
        # A run closed after an answer leaves the answers locked for the next: it opens at
        # "Weiter", which then reads the score, the question and its answers.
        if answer(orca, env, app, meanings, right=False, score_before="1 / 2"):
            say_after(orca, env, ["Tab"], ["Beenden"], "Tab to Beenden")
            say_after(orca, env, ["Return"], [lexicon], "Beenden closes the quiz")
            heard = say_after(orca, env, ["F10", "Down", "Return"],
                              ["Weiter", "0 von 0", "Frage: "],
                              "a second run with the answers still locked")
            term, rows = answers(app)
            spoken = " | ".join(heard)
            check(term and len(rows) == 3 and f"Frage: {term.strip()}" in spoken
                  and all(row in spoken for row in rows),
                  f"and with \"Weiter\" the question {term!r} and its answers {rows}")
        slashed = [u for u in orca.said() if re.search(r"\b\d+ / \d+\b", u)]
        check(not slashed, f"no score is read as it is drawn, \"N / M\": {slashed}")


if __name__ == "__main__":
    sys.exit(rw.main("program", "out", "author", needs=NEEDS))
