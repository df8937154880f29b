"""What the tests that work the real program from outside its process share: the program and
its controls as the AT-SPI accessibility bus shows them, keys typed through the X server as a
person types them, and waits that poll until their condition holds or a generous deadline
passes, which fails the test."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

DEADLINE_SECONDS = 20

# Roles that only hold or frame other objects, and the calendar's cells, named by their dates.
CONTAINERS = {"filler", "panel", "frame", "window", "table cell", "table column header",
              "table row header", "scroll pane", "viewport"}


def wait_for(what, condition):
    """Polls condition until it returns something true; the deadline fails the test."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: {what} (waited {DEADLINE_SECONDS} s)")
        time.sleep(0.05)


def descendants(node, depth=0):
    yield node
    if depth > 12:
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from descendants(child, depth + 1)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def focused(window):
    """The control with the keyboard focus: the innermost focused object, as the calendar is
    focused with its table of dates. Containers, cells and items are passed over: Qt marks a text
    box's inner frame focused with it, and the calendar's current date and the list's current
    line while the focus is in them."""
    innermost = None
    for node in descendants(window):
        if (node.get_role_name() not in CONTAINERS | {"list item"}
                and node.get_state_set().contains(Atspi.StateType.FOCUSED)):
            innermost = node
    return innermost


def focused_name(window):
    node = focused(window)
    return node.get_name() if node is not None else None


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def find(window, role, name):
    for node in descendants(window):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def find_program(name):
    """The application of that name on the accessibility bus, or None."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == name:
            return application
    return None


def alerts(program):
    return [node for node in descendants(program) if node.get_role_name() == "alert"]


def result_lines(window):
    results = find(window, "list", "Results")
    return [results.get_child_at_index(i).get_name() for i in range(results.get_child_count())]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(name):
    xdotool("key", "--clearmodifiers", name)


def type_text(text):
    xdotool("type", "--delay", "20", text)


def window_on_x_server(title):
    """The X window of that title, once it is on the X server."""
    return wait_for(f"the window {title} is on the X server", lambda: subprocess.run(
        ["xdotool", "search", "--name", f"^{title}$"], capture_output=True,
        text=True).stdout.split())[0]


def give_keyboard_to(window_id):
    """Without a window manager nobody gives a window the keyboard, when it opens or when a
    dialog over it closes: do what one would."""
    xdotool("windowfocus", "--sync", window_id)
