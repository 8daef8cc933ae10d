#!/usr/bin/python3
"""Reads the program through AT-SPI from outside the process, as a screen reader does.

Runs inside its own session bus (it starts itself again under dbus-run-session) with the
accessibility bus launched, the program on the real xcb platform under Xvfb with Qt's
accessibility switched on. Checks the names and roles a screen reader finds, presses the banner
link through its action, picks a term by clicking at the list item's extents, opens the quiz,
answers through the radio button's action and hears the verdict announced.

Exit status: 0 passed, 1 failed, 77 skipped (only where the machine cannot run it, never on CI).
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window as rw  # noqa: E402

SKIP = 77
APP_NAME = " ZORVANO - Zwinkerbuch"
check = rw.check


def walk(node, depth=0):
    """Every accessible below node, the node included."""
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, name=None, role=None, showing=False):
    import pyatspi
    for node in walk(root):
        try:
            if name is not None and node.name != name:
                continue
            if role is not None and node.getRoleName() != role:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return node
        except Exception:
            continue
    return None


def press(node, *names):
    actions = node.queryAction()
    available = [actions.getName(i) for i in range(actions.nActions)]
    for i, action in enumerate(available):
        if action.lower() in names:
            return actions.doAction(i)
    raise RuntimeError(f"{node.name}: none of {names} in {available}")


def pump(seconds):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        pump(0.05)
    return predicate()


def inner(args):
    import pyatspi

    # The session bus this run started is kept: the accessibility bus is found through it.
    root, record, env = rw.isolated_environment("zw-atspi-", keep_bus=True)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    display = rw.Display(env)
    os.environ["DISPLAY"] = env["DISPLAY"]
    program = subprocess.Popen([args.program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in desktop if a and a.name == APP_NAME), None), 30)
        if not check(app, "the program is on the accessibility bus, named by its title"):
            return
        lexicon = wait_for(lambda: find(app, "ZORVANO - Zwinkerbuch", "frame", showing=True), 10)
        if not check(lexicon, "the lexicon window is a frame a screen reader finds"):
            return

        expected = [("Begriffe: Sie sucht Ihn", "list"), ("Bedeutung", "text"),
                    ("Sie sucht Ihn", "radio button"), ("Er sucht Sie", "radio button"),
                    ("E-Mail an die Redaktion", "link"), ("Webseite des Verlags", "link"),
                    ("Datei", "menu item"), ("Info", "menu item")]
        for name, role in expected:
            check(find(lexicon, name, role) is not None, f"lexicon window: {role} \"{name}\"")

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
                x, y, w, h = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2),
                                "click", "1"], env=env)
                text = box.queryText()
                check(wait_for(lambda: text.getText(0, -1) == "\n\nfett", 5),
                      f"clicking the term shows its meaning: {text.getText(0, -1)!r}")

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
        answers = [n for n in walk(quiz) if n.getRoleName() == "radio button"
                   and n.name not in ("Sie sucht Ihn", "Er sucht Sie")]
        check(len(answers) == 3 and len({a.name for a in answers}) == 3 and all(a.name
                                                                              for a in answers),
              f"three answers, each named by its text: {[a.name for a in answers]}")

        heard = []

        def listen(event):
            if event.source and event.source.name in ("Richtig", "Falsch"):
                heard.append(event.source.name)

        pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")
        if answers:
            press(answers[0], "press", "click", "toggle", "check")
        check(wait_for(lambda: heard, 5), f"the verdict is announced: {heard}")
        verdict = wait_for(lambda: next((n for n in walk(quiz)
                                         if n.name in ("Richtig", "Falsch")), None), 5)
        check(verdict is not None, "the score label reads the verdict")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        display.close()
        bus.terminate()
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()

    if not args.inner:
        missing = [t for t in ("Xvfb", "openbox", "xdotool", "dbus-run-session", "xwininfo",
                               "xprop") if not shutil.which(t)]
        try:
            import pyatspi  # noqa: F401
        except ImportError:
            missing.append("python3-pyatspi")
        if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
            missing.append("at-spi2-core")
        if missing:
            print(f"cannot run the AT-SPI test: missing {', '.join(missing)}")
            return 1 if os.environ.get("CI") else SKIP
        env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI"))}
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                "--inner", "--program", args.program, "--page", args.page],
                               env=env)

    inner(args)
    print(f"{len(rw.failures)} failed" if rw.failures else "all checks passed")
    return 1 if rw.failures else 0


if __name__ == "__main__":
    sys.exit(main())
