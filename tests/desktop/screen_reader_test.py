"""The real program as a screen reader meets it, from outside its process: through the AT-SPI
accessibility bus every control has a role and a name, and the whole program is worked from the
keyboard alone, the keys typed through the X server as a person types them.

Run by screen_reader_test.sh inside a private X server and D-Bus session; argument: the program.
Every wait polls until its condition holds or a generous deadline passes, which fails the test."""

import os
import subprocess
import sys

from at_spi_desktop import (CONTAINERS, alerts, descendants, find, find_program, focused_name,
                            give_keyboard_to, key, result_lines, showing, text_of, type_text,
                            wait_for, window_on_x_server)
from gi.repository import Gio, GLib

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
    ("table", "June 2003"),
]

# The names the focus passes through with Tab, from the sale price round to it again.
TAB_CYCLE = ["Sale Price", "Interest Rate:", "Years:", "Down Payment:",
             "Idra T. Vellane GRI 555-013-2786", "Quennholt Realtors, Velmora, QV 40471",
             "Calculate Payment", "Results", "June 2003", "Sale Price"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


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
        type_text(text)
    field = find(window, "text", name)
    wait_for(f"{name!r} holds {text!r}", lambda: text_of(field) == text)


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
    focus_on(window, "June 2003")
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
        program = wait_for("Tarvo appears on the accessibility bus", lambda: find_program("Tarvo"))
        window = wait_for("the window TARVO is on the bus",
                          lambda: find(program, "filler", "TARVO"))
        check_names(window)

        window_id = window_on_x_server("TARVO")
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
