"""The real program as a screen reader meets it, from outside its process: through the AT-SPI
accessibility bus every control has a role and a name, and the whole program is worked from the
keyboard alone, the keys typed through the X server as a person types them.

Run by screen_reader_test.sh inside a private X server and D-Bus session; argument: the program.
Every wait polls until its condition holds or a generous deadline passes, which fails the test."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

DEADLINE_SECONDS = 20
PICTURE_FOLDER = "/mnt/c/Documents and Settings/ivellane/Desktop/Orrindale"

# role, name: what a screen reader reads for each control of the window.
CONTROLS = [
    ("label", "Sale Price"),
    ("label", "Down Payment:"),
    ("label", "Interest Rate:"),
    ("label", "Years:"),
    ("text", "Sale Price"),
    ("text", "Down Payment:"),
    ("text", "Interest Rate:"),
    ("text", "Years:"),
    ("push button", "Calculate Payment"),
    ("list", "Results"),
    ("image", "Property picture"),
    ("text", "Quennholt Realtors, Velmora, QV 40471"),
    ("text", "Idra T. Vellane GRI 555-013-2786"),
    ("table", "Calendar"),
    ("push button", "Previous month"),
    ("push button", "Next month"),
    ("push button", "June"),
    ("push button", "2003"),
    ("table", "Dates"),
]

# The names the focus passes through with Tab, from the sale price round to it again.
TAB_CYCLE = ["Sale Price", "Interest Rate:", "Years:", "Down Payment:",
             "Idra T. Vellane GRI 555-013-2786", "Quennholt Realtors, Velmora, QV 40471",
             "Calculate Payment", "Results", "Dates", "Sale Price"]

# Roles that only hold or frame other objects, and the calendar's cells, named by their dates.
CONTAINERS = {"filler", "panel", "frame", "window", "table cell", "table column header",
              "table row header", "scroll pane", "viewport"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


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


def enable_screen_reader_support():
    """Reaches the accessibility bus through the session bus, as a screen reader does, and says
    that a screen reader runs: toolkits then expose their widgets on the bus."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000,
                                    None).unpack()[0]
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          "Set", GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                        GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, 10000, None)
    except GLib.Error as error:
        sys.exit("FAIL: the AT-SPI accessibility bus cannot be reached through the session bus "
                 f"(at-spi2-core installed?): {error.message}")
    print("accessibility bus:", address)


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
    box's inner frame focused with it, and the calendar's current date even while the focus is
    elsewhere."""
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


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def give_keyboard_to(window_id):
    """Without a window manager nobody gives a window the keyboard, when it opens or when a
    dialog over it closes: do what one would."""
    xdotool("windowfocus", "--sync", window_id)


def key(name):
    xdotool("key", "--clearmodifiers", name)


def focus_on(window, name):
    """Tabs forward until the control called name has the focus."""
    for _ in range(len(TAB_CYCLE)):
        if focused_name(window) == name:
            return
        before = focused_name(window)
        key("Tab")
        wait_for(f"Tab moves the focus on from {before!r}",
                 lambda: focused_name(window) != before)
    sys.exit(f"FAIL: Tab never reaches {name!r}")


def replace_text(window, name, text):
    focus_on(window, name)
    key("ctrl+a")
    key("BackSpace")
    if text:
        xdotool("type", "--delay", "20", text)
    field = find(window, "text", name)
    wait_for(f"{name!r} holds {text!r}", lambda: text_of(field) == text)


def alerts(program):
    return [node for node in descendants(program) if node.get_role_name() == "alert"]


def result_lines(window):
    results = find(window, "list", "Results")
    return [results.get_child_at_index(i).get_name() for i in range(results.get_child_count())]


def check_names(window):
    known = len(failures)
    for role, name in CONTROLS:
        if find(window, role, name) is None:
            fail(f"no {role} named {name!r}")
    for node in descendants(window):
        if showing(node) and node.get_role_name() not in CONTAINERS and not node.get_name().strip():
            fail(f"a {node.get_role_name()} without a name")
    if len(failures) == known:
        print("names: every control has its role and name")


def check_tab_order(window):
    wait_for("the focus starts in the sale price", lambda: focused_name(window) == "Sale Price")
    for before, after in zip(TAB_CYCLE, TAB_CYCLE[1:]):
        key("Tab")
        wait_for(f"Tab from {before!r} reaches {after!r}", lambda: focused_name(window) == after)
    print("keyboard: Tab visits", " -> ".join(TAB_CYCLE))


def check_calculation(program, window, window_id):
    replace_text(window, "Sale Price", "200000")
    replace_text(window, "Interest Rate:", "6")
    focus_on(window, "Calculate Payment")
    key("space")
    pictures = [os.path.join(PICTURE_FOLDER, f"{n}.jpg") for n in range(1, 7)]
    expected = "A loan of 190000 dollars  at 6% for 30 years =  1139.15"
    if all(os.path.isfile(p) for p in pictures):
        wait_for("Space on the button adds the result line",
                 lambda: result_lines(window) == [expected])
        print("keyboard: Space on the button calculated:", result_lines(window))
    else:
        # Without the six pictures the click fails at its picture, which the report names.
        report = wait_for("Space on the button reports the missing picture",
                          lambda: alerts(program))[0]
        texts = [node.get_name() for node in descendants(report) if node.get_role_name() == "label"]
        if not any(PICTURE_FOLDER in text for text in texts):
            fail(f"the report does not name the picture: {texts}")
        key("Return")
        wait_for("Return closes the report", lambda: not alerts(program))
        give_keyboard_to(window_id)
        print("keyboard: Space on the button calculated up to the missing picture; Return "
              "closed the report")


def check_failure_report(program, window, window_id):
    lines = result_lines(window)
    replace_text(window, "Interest Rate:", "")
    focus_on(window, "Calculate Payment")
    key("Return")
    report = wait_for("Return on the button reports the empty rate", lambda: alerts(program))[0]
    if report.get_name() != "TARVO":
        fail(f"the report is titled {report.get_name()!r}, not TARVO")
    # The whole report, as a screen reader reads it: which field, what is wrong, what to type.
    texts = [node.get_name() for node in descendants(report) if node.get_role_name() == "label"]
    if not any(text.startswith("The Interest Rate field is empty. Type a number, written here "
                               "like ") for text in texts):
        fail(f"the report says {texts}, not that the Interest Rate field is empty")
    key("Escape")
    wait_for("Escape closes the report", lambda: not alerts(program))
    give_keyboard_to(window_id)
    wait_for("the focus goes to the field the report names",
             lambda: focused_name(window) == "Interest Rate:")
    if result_lines(window) != lines:
        fail("the failed calculation changed the results")
    print("keyboard: Return on the button reported the empty Interest Rate; Escape closed the "
          "report and put the focus in the field")


def check_calendar(window):
    focus_on(window, "Dates")
    key("Next")  # Page Down: the next month
    wait_for("Page Down in the calendar shows July",
             lambda: find(window, "push button", "July") is not None)
    key("Prior")
    wait_for("Page Up shows June again", lambda: find(window, "push button", "June") is not None)
    print("keyboard: Page Down and Page Up turn the calendar's months")


def main():
    enable_screen_reader_support()
    environment = dict(os.environ)
    # The program on the X server, as on a desktop; the test run's offscreen default is not for
    # it, nor Qt's switch that would expose it without a screen reader.
    environment.pop("QT_QPA_PLATFORM", None)
    environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    program_process = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        def find_program():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                application = desktop.get_child_at_index(index)
                if application is not None and application.get_name() == "Tarvo":
                    return application
            return None

        program = wait_for("Tarvo appears on the accessibility bus", find_program)
        window = wait_for("the window TARVO is on the bus",
                          lambda: find(program, "filler", "TARVO"))
        check_names(window)

        window_id = wait_for("the window is on the X server", lambda: subprocess.run(
            ["xdotool", "search", "--name", "^TARVO$"], capture_output=True,
            text=True).stdout.split())[0]
        give_keyboard_to(window_id)

        check_tab_order(window)
        check_calculation(program, window, window_id)
        check_failure_report(program, window, window_id)
        check_calendar(window)
    finally:
        program_process.terminate()
        program_process.wait()
    if failures:
        sys.exit(f"FAIL: {len(failures)} problem(s) above")
    print("screen reader test passed")


main()
