"""The program seen from outside: what a screen reader reads, what typing and clicking do, and
the process's memory from click to click. Run by drive_window.sh; arguments: PID CLICKS."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PICTURE_FOLDER = "/mnt/c/Documents and Settings/ivellane/Desktop/Orrindale"
BUTTON = ("212", "264")  # the middle of Command1, the window being at the screen's corner
RATE = ("200", "161")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.15)  # let the program handle the input before it is read back


def find_program():
    for _ in range(100):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_name() == "Tarvo":
                return application
        time.sleep(0.1)
    sys.exit("Tarvo did not appear on the accessibility bus")


def descendants(node, depth=0):
    yield depth, node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from descendants(child, depth + 1)


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text is not None else None


def list_lines(window):
    for _, node in descendants(window):
        if node.get_role_name() == "list":
            return [node.get_child_at_index(i).get_name() for i in range(node.get_child_count())]
    return None


def reports(application):
    return [node for _, node in descendants(application) if node.get_role_name() == "alert"]


def memory(pid):
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status if line.startswith(("VmRSS", "VmHWM")))
    return "VmRSS {} VmHWM {}".format(fields["VmRSS"].strip(), fields["VmHWM"].strip())


def main():
    pid, clicks = int(sys.argv[1]), int(sys.argv[2])
    program = find_program()
    window = program.get_child_at_index(0)
    print("window:", repr(window.get_name()))
    for depth, node in descendants(window):
        if depth == 1:
            print("  {:12} name={!r:22} text={!r}".format(node.get_role_name(), node.get_name(),
                                                         text_of(node)))

    # Without a window manager nobody gives the new window the keyboard: do what one would.
    window_id = subprocess.run(["xdotool", "search", "--name", "^TARVO$"], capture_output=True,
                               text=True, check=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window_id)

    # The focus starts in the sale price; Tab goes on to the interest rate.
    xdotool("key", "ctrl+a")
    xdotool("type", "200000")
    xdotool("key", "Tab")
    xdotool("key", "ctrl+a")
    xdotool("type", "6")
    xdotool("mousemove", *BUTTON, "click", "1")
    print("lines after a click with sale price 200000:", list_lines(window))

    xdotool("mousemove", *RATE, "click", "1")
    xdotool("key", "ctrl+a")
    xdotool("key", "BackSpace")
    xdotool("mousemove", *BUTTON, "click", "1")
    time.sleep(0.5)
    for report in reports(program):
        texts = [node.get_name() for _, node in descendants(report)
                 if node.get_role_name() == "label"]
        print("report with an empty rate:", repr(report.get_name()), texts)
    xdotool("key", "Return")
    print("reports open after Return:", len(reports(program)))
    print("lines after the failed click:", list_lines(window))

    xdotool("mousemove", *RATE, "click", "1")
    xdotool("type", "6")
    if not os.path.isdir(PICTURE_FOLDER):
        print("no picture folder", PICTURE_FOLDER, "- memory not measured")
        return
    print("memory before the clicks:", memory(pid))
    for click in range(1, clicks + 1):
        xdotool("mousemove", *BUTTON, "click", "1")
        if click in (1, 2, 5, 10, 20, 50, 100, 200) or click == clicks:
            print(f"memory after click {click}:", memory(pid))
    print("lines:", len(list_lines(window)), "reports open:", len(reports(program)))


main()
