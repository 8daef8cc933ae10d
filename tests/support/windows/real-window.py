#!/usr/bin/env python3
"""The Windows program under wine on the windows platform, from outside, as a user meets it: the
splash for about a second, the lexicon window centred at its design size, a term clicked showing
its meaning, the quiz graded, Info, and each link handed to the shell as the design gives it,
with its owner window and show mode. A stand-in for the browser and mail program (open_recorder)
is registered for http: and mailto: and records what arrives; wine's trace of the shell's calls
names the owner window. Needs WINEPREFIX and DISPLAY (a virtual X server of 1280 x 1024, no window
manager); screenshots go to --out."""

import argparse
import os
import re
import subprocess
import sys
import time

SCREEN = (1280, 1024)
APPLICATION_TITLE = " ZORVANO - Zwinkerbuch"
LEXICON_TITLE = "ZORVANO - Zwinkerbuch"
TRAINING_TITLE = "ZORVANO - Kontakt Training"
ABOUT_TITLE = "Info"
SW_SHOWNORMAL, SW_SHOW = 1, 5

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def wait_for(condition, timeout):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def mapped(title):
    """The visible X window of that exact title, or None."""
    found = run("xdotool", "search", "--onlyvisible", "--name", title.strip()).stdout.split()
    return next((window for window in found
                 if run("xdotool", "getwindowname", window).stdout.rstrip("\n") == title
                 and geometry(window)), None)


def geometry(window):
    """The window's place and size on the screen, or None once it is gone."""
    info = run("xwininfo", "-id", window).stdout
    found = {key: re.search(pattern + r":\s+(-?\d+)", info)
             for key, pattern in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                                  ("width", "Width"), ("height", "Height"))}
    if not all(found.values()):
        return None
    return {key: int(match.group(1)) for key, match in found.items()}


def screenshot(window, path):
    run("import", "-window", window, path)


def click(window, x, y):
    """A click at the window's point (x, y)."""
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")
    time.sleep(0.3)


def keys(window, *names):
    """Keys pressed as on the keyboard, into the window that has the focus: the window named,
    which took it when last clicked or opened (without a window manager, wine's windows take it
    themselves)."""
    del window
    for name in names:
        run("xdotool", "key", name)
        time.sleep(0.2)


def clipboard():
    return run("xclip", "-o", "-selection", "clipboard").stdout


def records(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as record:
        return [line.rstrip("\r\n").split("\t", 1) for line in record if line.strip()]


def shell_calls(trace):
    """Each call on the shell, in order, from wine's trace: (owner window, verb, file,
    parameters, folder, show mode)."""
    def text(traced):
        # Beyond ASCII, wine writes a character as a backslash and four hexadecimal digits.
        return re.sub(r"\\([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)),
                      traced).replace('\\"', '"').replace("\\\\", "\\")
    with open(trace, encoding="utf-8", errors="replace") as log:
        found = re.findall(r'SHELL_execute mask=\S+ hwnd=(\w+) verb=L"(.*?)" file=L"(.*)" '
                           r"parm=(\S+) dir=(\S+) show=0x(\w+)", log.read())
    return [(owner, text(verb), text(file), parameters, folder, int(show, 16))
            for owner, verb, file, parameters, folder, show in found]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--recorder", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--editors-mail", required=True)
    parser.add_argument("--author-mail", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    record = os.path.join(args.out, "opened.txt")
    trace = os.path.join(args.out, "wine-trace.log")

    recorder = run("winepath", "--windows", os.path.abspath(args.recorder)).stdout.strip()
    for scheme in ("http", "mailto"):
        for hive in ("HKLM", "HKCU"):
            key = hive + "\\Software\\Classes\\" + scheme + "\\shell\\open\\command"
            run("wine", "reg", "add", key, "/ve", "/d", '"' + recorder + '" "%1"', "/f")
    env = dict(os.environ, WINEDEBUG="-all,trace+exec",
               ZW_OPEN_RECORD=run("winepath", "--windows", os.path.abspath(record)).stdout.strip())
    env.pop("WINEPATH", None)  # the program finds its libraries beside it
    with open(trace, "w") as log:
        program = subprocess.Popen(["wine", os.path.basename(args.program)], env=env,
                                   cwd=os.path.dirname(os.path.abspath(args.program)),
                                   stdout=log, stderr=log)
    try:
        scenario(args, record, trace, recorder)
    finally:
        run("wineserver", "--kill")
        program.wait(10)
    print(f"{len(failures)} failed" if failures else "every check passed")
    return 1 if failures else 0


def scenario(args, record, trace, recorder):
    splash = wait_for(lambda: mapped(APPLICATION_TITLE), 60)
    if not check(splash, "the splash is shown first"):
        return
    splash_at = time.monotonic()
    info = geometry(splash)
    check((info["width"], info["height"]) == (329, 197), f"the splash is 329 x 197: {info}")
    check(abs(info["x"] - (SCREEN[0] - 329) // 2) <= 2
          and abs(info["y"] - (SCREEN[1] - 197) // 2) <= 2, f"the splash is centred: {info}")
    screenshot(splash, os.path.join(args.out, "splash.png"))
    lexicon = wait_for(lambda: mapped(LEXICON_TITLE), 10)
    delay = time.monotonic() - splash_at
    if not check(lexicon, "the lexicon window follows the splash"):
        return
    check(0.5 <= delay <= 5.0, f"about a second after the splash ({delay:.2f} s)")
    check(wait_for(lambda: not mapped(APPLICATION_TITLE), 2), "the splash is gone")

    info = geometry(lexicon)
    menu = info["height"] - 421
    check(info["width"] == 644 and 0 < menu <= 40,
          f"the lexicon window is 644 x 421 below its menu bar: {info}")
    # Qt centres the window with the frame Windows gives it, whose caption lies above what
    # wine maps: the window's inside lies up to a caption's height below the middle.
    below = info["y"] + info["height"] / 2 - SCREEN[1] / 2
    check(abs(info["x"] + 644 / 2 - SCREEN[0] / 2) <= 2 and 0 <= below <= 40,
          f"the lexicon window is centred on the screen, {below:.1f} px below: {info}")
    time.sleep(0.5)
    screenshot(lexicon, os.path.join(args.out, "lexicon.png"))

    # The first term of "Sie sucht Ihn", clicked; the meaning box's text copied out of it.
    click(lexicon, 9 + 40, menu + 11 + 7)
    click(lexicon, 298 + 160, menu + 11 + 60)
    keys(lexicon, "ctrl+a", "ctrl+c")
    meaning = wait_for(lambda: clipboard().strip(), 5)
    check(meaning == "schminkt sich eine Stunde lang, bevor sie Brötchen holt",
          f"clicking \"appart\" shows its meaning: {meaning!r}")
    screenshot(lexicon, os.path.join(args.out, "meaning.png"))

    links(args, lexicon, menu, record, trace, recorder)

    keys(lexicon, "alt+d", "Return")  # "Datei" opens at its first item, "Vokabeln pauken"
    training = wait_for(lambda: mapped(TRAINING_TITLE), 10)
    if check(training, "Vokabeln pauken shows the quiz"):
        time.sleep(0.5)
        before = os.path.join(args.out, "training.png")
        screenshot(training, before)
        keys(training, "1")  # the top answer
        time.sleep(0.5)
        graded = os.path.join(args.out, "training-graded.png")
        screenshot(training, graded)
        changed = run("compare", "-metric", "AE", before, graded, "null:").stderr.strip()
        check(changed not in ("", "0"), f"answering grades it: {changed} pixels changed")
        keys(training, "Escape")
        check(wait_for(lambda: mapped(LEXICON_TITLE), 5), "the lexicon window is back")

    lexicon = mapped(LEXICON_TITLE) or lexicon
    keys(lexicon, "F1")  # "Info"
    about = wait_for(lambda: mapped(ABOUT_TITLE), 10)
    if check(about, "F1 shows the about window"):
        time.sleep(0.5)
        screenshot(about, os.path.join(args.out, "about.png"))
        before = len(records(record))
        click(about, 130 + 40, 111 + 7)  # the author's mail address
        arrived = wait_for(lambda: records(record)[before:], 10)
        expected = "mailto:" + args.author_mail + "?subject=Zwinkerbuch&Body="
        calls = shell_calls(trace)
        check(len(calls) == 4 and calls[3][1:] == ("open", expected, "(null)", "(null)",
                                                   SW_SHOWNORMAL),
              f"the author's address is handed to the shell as composed: {calls[3:]}")
        check(arrived and arrived[0] == [str(SW_SHOWNORMAL), f'"{recorder}" "{expected}"'],
              f"and reaches the mail program, shown normally: {arrived}")
        check(len({call[0] for call in calls}) == 1 and int(calls[0][0], 16) != 0,
              f"every link is owned by the lexicon window, the author's too: {calls}")
        keys(about, "Return")
        check(wait_for(lambda: not mapped(ABOUT_TITLE), 5), "OK closes it")


def links(args, lexicon, menu, record, trace, recorder):
    expected = [
        ("the banner opens the publisher's page",
         lambda: click(lexicon, 301 + 160, menu + 208 + 100), args.page, SW_SHOW),
        ("the mail label opens the editors' mail", lambda: click(lexicon, 508 + 60, menu + 189 + 6),
         "mailto:" + args.editors_mail + "?subject=Zwinkerbuch&Body= ", SW_SHOWNORMAL),
        ("Wörter vorschlagen, the second item of Datei, opens the suggestion mail",
         lambda: keys(lexicon, "alt+d", "Down", "Return"),
         "mailto:" + args.editors_mail + "?subject=Neue Vokabeln für's Zwinkerbuch&Body=Du weißt "
         "noch Wörter die unbedingt in das Lexikon müssen ?! Na dann nix wie her damit !!! "
         "Einfach aufschreiben und wegschicken... ", SW_SHOWNORMAL),
    ]
    for what, act, text, mode in expected:
        before = len(records(record))
        called = len(shell_calls(trace))
        act()
        arrived = wait_for(lambda: records(record)[before:], 10)
        calls = shell_calls(trace)[called:]
        check(calls[:1] == [(calls[0][0] if calls else "", "open", text, "(null)", "(null)", mode)],
              f"{what}: handed to the shell with the verb open, as composed, show mode {mode}: "
              f"{calls}")
        # wine's shell drops the blanks that end the text it puts in the handler's command line.
        check(arrived and arrived[0] == [str(mode), f'"{recorder}" "{text.rstrip(" ")}"'],
              f"and it reaches the program the shell starts, with that show mode: {arrived}")
    click(lexicon, 508 + 20, menu + 176 + 6)  # a plain label: the focus back in the window


if __name__ == "__main__":
    sys.exit(main())
