"""What a blind user hears from the Linux program: Debian 12's screen reader, Orca 43, reads the
real window while the window is worked from the keyboard alone, under en_US and de_DE. Orca speaks
through no synthesizer here; it writes each utterance to its debug log as
"SPEECH OUTPUT: '...'", and the test reads what it said from there. Checked: at start and as each
field takes the focus, the field's label and its whole value; after Space and after Return on the
button, the new result line as the list shows it, said once; the list read from its line as it
takes the focus; a failed click's report, its title and its text as the dialog shows it; the
calendar's month, year and selected date as it takes the focus, and the new date, month and year
as Page Down turns the month.

Run by orca_test.sh on an X server of its own, in a private D-Bus session whose accessibility bus
runs. Arguments: the program (program_with_pictures) and a scratch folder. Every wait polls until
its condition holds or a generous deadline passes, which fails the test."""

import json
import os
import re
import subprocess
import sys

from at_spi_desktop import (DEADLINE_SECONDS, alerts, descendants, find, find_program, focused,
                            focused_name, key, result_lines, text_of, type_text, wait_for)

# Each locale the program runs under: the month its calendar shows at start and the selected
# date in full, as Qt writes them there, and the date Page Down moves to.
#  locale          month shown   selected date            a month later
LOCALES = [
    ("en_US.UTF-8", "June 2003", "Tuesday, June 3, 2003", "Thursday, July 3, 2003"),
    ("de_DE.UTF-8", "Juni 2003", "Dienstag, 3. Juni 2003", "Donnerstag, 3. Juli 2003"),
]

# The fields by their labels, in the order Tab visits them, with the texts the form starts with.
START = [("Sale Price", "100000"), ("Interest Rate:", "6"), ("Years:", "30"),
         ("Down Payment:", "10000")]

# Texts typed into the fields, read whole as each field takes the focus again: the down payment's
# is longer than the field shows, the last two are written as in Germany.
#  locale          field             text
FIELD_TEXTS = [
    ("en_US.UTF-8", "Sale Price",     "250000"),
    ("en_US.UTF-8", "Interest Rate:", "6.5"),
    ("en_US.UTF-8", "Years:",         "15"),
    ("en_US.UTF-8", "Down Payment:",  "1234567890123456789012345678901234567890"),
    ("de_DE.UTF-8", "Sale Price",     "1.234.567,89"),
    ("de_DE.UTF-8", "Interest Rate:", "6,5"),
]

# Orca 43 as Debian installs it, started with two of its launcher's checks left out: a second
# Orca of the same user is allowed (the test's own, beside a user's), and the process keeps the
# name python3 (not "orca"), so that no other Orca, nor a user's "orca --replace", takes it for
# itself and stops it. Its debug log is written line by line, as each line is complete, at the
# level of its utterances; the details of each event are left out: asking for them costs Orca a
# dozen calls over the bus an event, which slows it until the program gives up waiting for its
# answer about each key (Qt's "keyEventError").
ORCA_LAUNCHER = """
import re
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugFilter = re.compile("(?!)")
debug.debugFile = open(sys.argv[2], "w", buffering=1)
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca") as script:
    exec(compile(script.read(), "/usr/bin/orca", "exec"), launcher)
for name in ("main", "otherOrcas", "setProcessName"):
    if name not in launcher:
        sys.exit(f"this Orca's launcher has no {name}(): not Orca 43's")
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: False
sys.argv = ["orca", "--user-prefs", sys.argv[1]]
sys.exit(launcher["main"]())
"""

# Speech on, through no synthesizer (no speech server: each utterance is only logged), no
# braille display looked for, no sounds; everything else as Orca's defaults have it.
ORCA_SETTINGS = {
    "general": {"speechServerFactory": "", "enableBraille": False, "enableSound": False},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                             "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {},
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


class OrcaLog:
    """Orca's utterances, in the order spoken, read from its debug log as it grows. An entry
    starts with a time; a text with line breaks goes on over lines indented by 18 spaces; an
    utterance's entry ends with the voice it was spoken in, "{...}"."""

    ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
    SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{'.*\}$",
                        re.S)

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.entry = None
        self.spoken = []

    def _read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                new = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + new).split("\n")
        self.partial = lines.pop()
        for line in lines:
            if self.ENTRY.match(line):
                self.entry = line
            elif self.entry is not None and line.startswith(" " * 18):
                self.entry += "\n" + line[18:]
            else:
                self.entry = None
                continue
            spoken = self.SPEECH.match(self.entry)
            if spoken:
                self.spoken.append(spoken.group(1))
                self.entry = None

    def mark(self):
        """Where what Orca says from now on begins."""
        self._read()
        return len(self.spoken)

    def since(self, mark):
        self._read()
        return self.spoken[mark:]

    def wait_for(self, what, condition, mark):
        """Waits until condition, given what Orca has said since mark, returns something true."""
        return wait_for(what, lambda: condition(self.since(mark)))


def said_after(utterances, first):
    """What Orca said right after its last utterance equal to first; None until it has."""
    for index in range(len(utterances) - 2, -1, -1):
        if utterances[index] == first:
            return utterances[index + 1]
    return None


def sentence(text):
    """An utterance as Orca ends it: with a full stop after a letter or digit."""
    return text + "." if text[-1:].isalnum() else text


def report(step, utterances):
    print(f"{step}: Orca says " + " | ".join(repr(u) for u in utterances))


def tab_until(window, reached, what, shift=False):
    """Presses Tab (or Shift+Tab) until the focused control satisfies reached."""
    for _ in range(12):
        node = focused(window)
        if node is not None and reached(node):
            return node
        before = focused_name(window)
        key("shift+Tab" if shift else "Tab")
        wait_for(f"Tab moves the focus on from {before!r}", lambda: focused_name(window) != before)
    sys.exit(f"FAIL: Tab never reaches {what}")


def focus_on(window, name):
    return tab_until(window, lambda node: node.get_name() == name, repr(name))


def expect_field_read(orca, mark, label, value, selected, step):
    """Orca names the field by its label and reads its whole value as it takes the focus, and
    says nothing of the selection the field left behind dropped."""
    value_said = orca.wait_for(f"Orca reads {label!r} as it takes the focus",
                               lambda u: said_after(u, f"{label} text."), mark)
    said = orca.since(mark)
    report(step, said)
    wanted = f"{value} selected." if selected else sentence(value)
    if value_said != wanted:
        fail(f"{step}: Orca read {label!r} as {value_said!r}, not {wanted!r}")
    if "Text unselected." in said:
        fail(f"{step}: Orca said 'Text unselected.' of the field left behind")


def check_fields(orca, window, locale, start):
    """At start the focus is in the sale price, its text not selected (start: where Orca's
    speech of the program's start begins); Tab selects each field's text as it comes to it."""
    label, value = START[0]
    expect_field_read(orca, start, label, value, False, f"{locale} at start")
    for label, value in START[1:]:
        mark = orca.mark()
        key("Tab")
        expect_field_read(orca, mark, label, value, True, f"{locale} Tab to {label!r}")
    for row_locale, label, text in FIELD_TEXTS:
        if row_locale != locale:
            continue
        field = focus_on(window, label)
        key("ctrl+a")
        type_text(text)
        wait_for(f"{label!r} holds {text!r}", lambda: text_of(field) == text)
        mark = orca.mark()
        key("Tab")
        wait_for(f"Tab leaves {label!r}", lambda: focused_name(window) != label)
        # Orca has read the control left for before the focus comes back; else it would take
        # the way out and back for no move at all, and say nothing.
        away = focused_name(window)
        orca.wait_for(f"Orca reads {away!r}",
                      lambda u: any(said.startswith(away) for said in u), mark)
        mark = orca.mark()
        key("shift+Tab")
        wait_for(f"Shift+Tab returns to {label!r}", lambda: focused_name(window) == label)
        expect_field_read(orca, mark, label, text, True, f"{locale} Shift+Tab back to {label!r}")


def notifications(utterances):
    return [u for u in utterances if u.startswith("notification ")]


def check_calculation(orca, window, locale):
    """Space and Return on the button each add a line, which Orca says once, as the list shows
    it, while the focus stays on the button; entering the list reads its line."""
    focus_on(window, "Calculate Payment")
    marks = []
    for key_name in ("space", "Return"):
        lines = len(result_lines(window))
        marks.append(orca.mark())
        key(key_name)
        wait_for(f"{key_name} on the button adds a line",
                 lambda: len(result_lines(window)) == lines + 1)
        line = result_lines(window)[-1]
        orca.wait_for(f"Orca says the line {key_name} added",
                      lambda u: f"notification {sentence(line)}" in u, marks[-1])
        if focused_name(window) != "Calculate Payment":
            fail(f"{locale}: {key_name} took the focus from the button")
    lines = result_lines(window)
    mark = orca.mark()
    key("Tab")
    first_line = sentence(lines[0])
    orca.wait_for("Orca reads the list's line as the list takes the focus",
                  lambda u: first_line in u, mark)
    marks.append(mark)
    for index, key_name in enumerate(("space", "Return")):
        said = orca.since(marks[index])[:marks[index + 1] - marks[index]]
        report(f"{locale} {key_name} on Calculate Payment", said)
        if notifications(said) != [f"notification {sentence(lines[index])}"]:
            fail(f"{locale}: after {key_name} Orca said {notifications(said)}, not the line "
                 f"{lines[index]!r} once")
    report(f"{locale} Tab into the list", orca.since(mark))


def check_calendar(orca, window, locale, month, selected, month_later):
    """The calendar as it takes the focus: its month and year, and the selected date; Page Down:
    the date a month later, with its month and year."""
    mark = orca.mark()
    tab_until(window, lambda node: node.get_role_name() == "table", "the calendar")
    wanted = [f"{month}.", "table with 6 rows 7 columns.", f"{selected}."]

    def entered(utterances):
        for index in range(len(utterances) - len(wanted) + 1):
            if utterances[index:index + len(wanted)] == wanted:
                return True
        return False

    orca.wait_for(f"Orca says {wanted} as the calendar takes the focus", entered, mark)
    report(f"{locale} Tab into the calendar", orca.since(mark))
    mark = orca.mark()
    key("Next")
    orca.wait_for(f"Orca says {month_later!r} after Page Down",
                  lambda u: f"{month_later}." in u, mark)
    report(f"{locale} Page Down in the calendar", orca.since(mark))
    key("Prior")
    wait_for("Page Up turns the calendar back",
             lambda: focused(window) is not None and focused(window).get_name() == month)


def check_report(orca, program, window, locale):
    """A failed click's report: Orca says its title, TARVO, and its text as the dialog shows
    it."""
    field = focus_on(window, "Interest Rate:")
    key("ctrl+a")
    key("BackSpace")
    wait_for("the rate is empty", lambda: text_of(field) == "")
    focus_on(window, "Calculate Payment")
    mark = orca.mark()
    key("Return")
    dialog = wait_for("Return on the button opens the report", lambda: alerts(program))[0]
    if dialog.get_name() != "TARVO":
        fail(f"{locale}: the report is titled {dialog.get_name()!r}, not TARVO")
    texts = [node.get_name() for node in descendants(dialog)
             if node.get_role_name() == "label" and node.get_name().strip()]

    def words(text):
        return " ".join(text.replace(".", " ").split())

    def read_whole(utterances):
        title = "alert TARVO."
        if title not in utterances:
            return False
        heard = words(" ".join(utterances[utterances.index(title) + 1:]))
        return all(words(text) in heard for text in texts)

    orca.wait_for(f"Orca says the report's title and its text {texts}", read_whole, mark)
    report(f"{locale} Return on Calculate Payment with the rate empty", orca.since(mark))
    key("Return")
    wait_for("Return closes the report", lambda: not alerts(program))


def start_orca(folder, environment):
    prefs = os.path.join(folder, "orca")
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
        json.dump(ORCA_SETTINGS, settings)
    log_path = os.path.join(folder, "orca-debug.log")
    orca = subprocess.Popen([sys.executable, "-c", ORCA_LAUNCHER, prefs, log_path],
                            env=environment, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(folder, "orca-errors.log"), "w"))
    log = OrcaLog(log_path)
    log.wait_for("Orca starts and says so", lambda u: "Screen reader on." in u, 0)
    return orca, log


def start_window_manager(environment):
    """Openbox, which gives a new window the keyboard as a desktop does; ready once it has put
    its mark on the screen's root window."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("openbox manages the screen", lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
    return manager


def pictures(folder):
    """The six pictures of the program's rotation, in a folder of the test's own."""
    path = os.path.join(folder, "pictures")
    os.makedirs(path, exist_ok=True)
    for number in range(1, 7):
        subprocess.run(["convert", "-size", "60x40", f"xc:rgb({40 * number},120,90)",
                        os.path.join(path, f"{number}.jpg")], check=True)
    return path + "/"


def run_program(program, picture_folder, locale, orca_log, month, selected, month_later):
    environment = dict(os.environ)
    # The program on the X server, as on a desktop: Orca, not Qt's switch, turns on its bridge.
    for name in ("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "LANGUAGE"):
        environment.pop(name, None)
    environment["LANG"] = environment["LC_ALL"] = locale
    mark = orca_log.mark()
    process = subprocess.Popen([program, picture_folder], env=environment)
    try:
        tarvo = wait_for("Tarvo appears on the accessibility bus", lambda: find_program("Tarvo"))
        window = wait_for("the window TARVO is on the bus", lambda: find(tarvo, "filler", "TARVO"))
        orca_log.wait_for("Orca says the window's title", lambda u: "TARVO." in u, mark)
        check_fields(orca_log, window, locale, mark)
        check_calculation(orca_log, window, locale)
        check_calendar(orca_log, window, locale, month, selected, month_later)
        check_report(orca_log, tarvo, window, locale)
    finally:
        process.terminate()
        process.wait(timeout=DEADLINE_SECONDS)
        # The next program's start is told apart from this one's end.
        wait_for("Tarvo leaves the accessibility bus", lambda: find_program("Tarvo") is None)


def main():
    program, folder = sys.argv[1], sys.argv[2]
    environment = dict(os.environ)
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    # Orca and openbox read and write their settings in the scratch folder alone, and Orca
    # speaks its own messages in English.
    environment.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8")
    for name in ("LC_ALL", "LANGUAGE"):
        environment.pop(name, None)
    picture_folder = pictures(folder)
    manager = start_window_manager(environment)
    orca, orca_log = start_orca(folder, environment)
    try:
        for locale, month, selected, month_later in LOCALES:
            run_program(program, picture_folder, locale, orca_log, month, selected, month_later)
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            orca.kill()
        manager.terminate()
        manager.wait()
    if failures:
        sys.exit(f"FAIL: {len(failures)} problem(s) above; Orca's log: {orca_log.path}")
    print("Orca test passed")


main()
