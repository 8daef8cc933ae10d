#!/usr/bin/python3
"""What a blind user hears: the real program under the real screen reader, Orca.

Orca runs with its own defaults, in a temporary home, on a private session bus with the
accessibility bus, beside the program under Xvfb and openbox; the program finds Orca as it would
on a desktop (nothing switches its accessibility on for it). The test drives the program by
keyboard only and checks what Orca speaks: every utterance, as Orca writes it to its debug log
(its SPEECH OUTPUT lines, taken line by line as Orca writes them; the log itself is written in
blocks and so read late):
the splash's name, a chosen term's meaning, the meaning again in the text box, the about window's
content, the quiz's question, the verdicts and the score. Speech goes through speech-dispatcher
and espeak-ng to libao's null driver, so no sound device is needed.

To know which answer is right, the test reads the lexicon's terms and meanings over AT-SPI once,
as a sighted helper would read the screen; everything it checks is what Orca said.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import argparse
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

TOOLS = ["Xvfb", "openbox", "xdotool", "dbus-run-session", "orca", "speech-dispatcher"]
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*)?$")
# Orca, with what it speaks written to a file line by line: each utterance passes through Orca's
# debug output (debug.println in Orca 43; debug._print_text, under every message and token list,
# from Orca 48 on), whose own file is written in blocks.
WITH_SPEECH_LOG = """
import runpy, sys
from orca import debug
speech_log = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
name = next((n for n in ("_print_text", "println") if hasattr(debug, n)), None)
if name is None:
    sys.exit("this Orca writes its debug output through neither _print_text nor println")
original = getattr(debug, name)
def tee(level, text="", *args, **kwargs):
    if str(text).startswith("SPEECH OUTPUT:"):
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


def window_phrases():
    """What this machine's Orca says for the splash, the lexicon window and the about window's
    focused button."""
    # "43.1", or "Orca version 51.1, AT-SPI2 version: 2.62.1"
    printed = subprocess.run(["orca", "--version"], capture_output=True, text=True)
    found = re.search(r"(\d+)\.\d+", printed.stdout + printed.stderr)
    if not found:
        raise RuntimeError(f"orca --version names no version: {printed.stdout!r}")
    major = int(found.group(1))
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
        # (Orca looks for other processes named orca). Its debug log is kept for a failure's
        # reading.
        self.process = subprocess.Popen(
            [sys.executable, "-c", WITH_SPEECH_LOG, self.log, shutil.which("orca"),
             "--debug-file", os.path.join(out, "orca-debug.log")], env=env,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def said(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log, errors="replace") as f:
                return [m.group(1).strip() for m in map(SPEECH.search, f) if m]
        except FileNotFoundError:
            return []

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
    return any(utterance.startswith(question) or utterance.rstrip(". ") == question.rstrip()
               for utterance in heard)


def lexicon_meanings(app):
    """The terms of "Sie sucht Ihn" with their meanings, read over AT-SPI."""
    terms = accessible.find(app, "Begriffe: Sie sucht Ihn", "list")
    return {item.name: item.description for item in accessible.walk(terms)
            if accessible.role(item) in ("list item", "table cell")} if terms else {}


def answers(app):
    """The quiz's question and its three answers, top to bottom, read over AT-SPI."""
    quiz = accessible.find(app, rw.TRAINING_TITLE, "frame", showing=True)
    group = next((node for node in accessible.walk(quiz) if accessible.role(node) == "panel"
                  and node.name.startswith("Frage: ")
                  and any(accessible.role(n) == "radio button" for n in accessible.walk(node))),
                 None)
    if not group:
        return None, []
    buttons = [n for n in accessible.walk(group) if accessible.role(n) == "radio button"]
    buttons.sort(key=lambda n: accessible.extents(n)[1])
    return group.name[len("Frage: "):], [b.name for b in buttons]


def answer(orca, env, app, meanings, right, score_before):
    """Answers the shown question rightly or wrongly by keyboard; returns what Orca said."""
    term, rows = answers(app)
    if not check(term in meanings and len(rows) == 3, f"the quiz shows a question: {term!r}"):
        return None
    correct = rows.index(meanings[term]) if meanings[term] in rows else 0
    row = correct if right else (correct + 1) % 3
    keys = ["Down"] * row + ["space"]
    verdict = "Richtig" if right else "Falsch"
    return say_after(orca, env, keys, ["Weiter", verdict],
                     f"a {'right' if right else 'wrong'} answer (after {score_before})")


def inner(args):
    root, record, env = rw.isolated_environment("zw-orca-", keep_bus=True)
    bus = accessible.start_bus(env)
    display = rw.Display(env)
    os.environ["DISPLAY"] = env["DISPLAY"]
    splash, lexicon, about_focus = window_phrases()
    orca = Orca(env, args.out)
    program = None
    try:
        if not check(orca.wait(0, ["Screen reader on."], 30), "Orca starts"):
            out = orca.process.stdout.read() if orca.process.poll() is not None else ""
            print(out)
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

        # Terms and meanings as the design pairs them.
        say_after(orca, env, ["h"], ["humorvoll", "albern"], "\"h\" in the term list")
        say_after(orca, env, ["m"], ["mollig", "fett"], "\"m\" in the term list")
        app = accessible.application(rw.APPLICATION_TITLE, 10)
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
        say_after(orca, env, ["Tab"], ["Bedeutung", "fett"], "Tab to the meaning box")
        say_after(orca, env, ["shift+Tab"], ["mollig"], "Shift+Tab back to the term list")

        say_after(orca, env, ["F1"],
                  ["Info", "ZORVANO - Zwinkerbuch", "Freeware", "Version: 1.0",
                   "Programmiert von", args.author] + ([about_focus] if about_focus else []),
                  "F1 opens Info")
        heard = say_after(orca, env, ["Return"], [lexicon], "Enter closes Info")
        check(in_order(heard, [lexicon]), f"and the lexicon window is said on its own: {heard}")

        meanings = lexicon_meanings(app) if app else {}
        check(len(meanings) == 33 and meanings.get("gebildet ") is None
              and meanings.get("reif ") == "welk",
              f"the lexicon's meanings are readable ({len(meanings)} terms)")

        heard = say_after(orca, env, ["F10", "Down", "Return"],
                          ["ZORVANO - Kontakt Training", "Frage: "], "Vokabeln pauken")
        term, _ = answers(app)
        check(question_heard(heard, term), f"the quiz opens with its question: {term!r}")

        if answer(orca, env, app, meanings, right=True, score_before="0 / 0"):
            heard = say_after(orca, env, ["Return"], ["1 / 1", "Frage: "], "Weiter")
            term, _ = answers(app)
            check(question_heard(heard, term),
                  f"Weiter: the score, then the next question {term!r}")
        if answer(orca, env, app, meanings, right=False, score_before="1 / 1"):
            say_after(orca, env, ["Return"], ["1 / 2", "Frage: "], "Weiter after a wrong answer")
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
        display.close()
        bus.terminate()
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True, help="folder for Orca's logs")
    parser.add_argument("--author", required=True, help="the configured author's name")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    if not args.inner:
        missing = [t for t in TOOLS if not shutil.which(t)] + accessible.missing_for_atspi()
        missing += [] if os.path.exists(ESPEAK_MODULE) else ["speech-dispatcher-espeak-ng"]
        if missing:
            return rw.cannot_run("screen-reader test", missing)
        return accessible.run_in_own_session_bus(__file__, sys.argv[1:])

    inner(args)
    print(f"{len(rw.failures)} failed" if rw.failures else "all checks passed")
    return 1 if rw.failures else 0


if __name__ == "__main__":
    sys.exit(main())
