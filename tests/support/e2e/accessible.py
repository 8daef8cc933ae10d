"""The program's controls over AT-SPI, as a screen reader finds them, from outside the process.

A run that reads the program starts itself again under a session bus of its own, launches the
accessibility bus there and starts the program with Qt's accessibility switched on; then it finds
controls by name and role, presses their actions and reads their extents on the screen.
"""

import functools
import os
import subprocess
import sys
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_for_atspi():
    """What the machine lacks for reading the program over AT-SPI."""
    lacking = []
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        lacking.append("python3-pyatspi")
    if not os.path.exists(BUS_LAUNCHER):
        lacking.append("at-spi2-core")
    return lacking


def run_in_own_session_bus(script, arguments):
    """Runs script again, with --inner, under a session bus of its own: returns its exit status."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI"))}
    return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(script),
                            "--inner"] + arguments, env=env)


def start_bus(env):
    """The accessibility bus on this run's session bus. It is given no display: there it would
    announce itself to every program on the X server, whatever their session bus."""
    env = {k: v for k, v in env.items() if k != "DISPLAY"}
    return subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def on_session_bus(env):
    """The environment on this run's session bus, where the accessibility bus is."""
    return dict(env, DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"])


def switched_on(env):
    """The program's environment with Qt's accessibility on, on this run's session bus."""
    return dict(on_session_bus(env), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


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


@functools.cache
def role_names():
    """Each AT-SPI role by its constant's name: "push button" for ROLE_PUSH_BUTTON."""
    import pyatspi
    return {int(getattr(pyatspi, constant)): constant[len("ROLE_"):].lower().replace("_", " ")
            for constant in dir(pyatspi) if constant.startswith("ROLE_")
            and constant not in ("ROLE_NAMES", "ROLE_LAST_DEFINED")}


def role(node):
    """node's role by the name of its AT-SPI constant. The name getRoleName() gives changes
    between AT-SPI versions ("push button" became "button")."""
    return role_names().get(int(node.getRole()), node.getRoleName())


def find(root, name=None, role_name=None, showing=False):
    import pyatspi
    for node in walk(root):
        try:
            if name is not None and node.name != name:
                continue
            if role_name is not None and role(node) != role_name:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return node
        except Exception:
            continue
    return None


def controls(root):
    """Every accessible below root by its name and role, the first of each, from one walk: a
    walk asks the program for every node, so a test that clicks several controls walks once."""
    found = {}
    for node in walk(root):
        try:
            found.setdefault((node.name, role(node)), node)
        except Exception:
            continue
    return found


def press(node, *names):
    actions = node.queryAction()
    available = [actions.getName(i) for i in range(actions.nActions)]
    for i, action in enumerate(available):
        if action.lower() in names:
            return actions.doAction(i)
    raise RuntimeError(f"{node.name}: none of {names} in {available}")


def extents(node):
    """Where node is on the screen: x, y, width, height."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(node):
    """The middle of node on the screen."""
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def pump(seconds):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, timeout):
    """Like harness.wait_for, but handles the accessibility events meanwhile."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        pump(0.05)
    return predicate()


def application(name, timeout):
    """The program on the accessibility bus, found by its application title."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    return wait_for(lambda: next((a for a in desktop if a and a.name == name), None), timeout)


def raw_call(node, interface, method, signature, arguments, timeout_ms=1000):
    """Calls a method of one of node's AT-SPI interfaces over the accessibility bus, as any program
    there can, with none of the checks a client library makes first (whether node has that
    interface at all): (the reply, None) or (None, the error's message)."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 1000,
                                None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        reply = bus.call_sync(node.app.bus_name, node.path, interface, method,
                              GLib.Variant(signature, arguments), None, Gio.DBusCallFlags.NONE,
                              timeout_ms, None)
        return reply.unpack(), None
    except GLib.Error as error:
        return None, error.message
    finally:
        bus.close_sync(None)
