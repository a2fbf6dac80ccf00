#!/usr/bin/python3
"""Ctrl+V with another program's clipboard, on a real X server.

Run inside an X server and a private session bus, e.g.
    xvfb-run -a dbus-run-session -- /usr/bin/python3 clipboard_x11.py PROGRAM PHOTO

Another process owns the clipboard (xclip, as a text editor, an image viewer
or a file manager would: one kind of data each), the keys are pressed on the
X server (xdotool), and what the windows then show is read over AT-SPI:
  - a value copied as text sets the main window's lists;
  - a picture (image/jpeg, the photo's own bytes) opens the photo view with
    the photo read;
  - a file copied in a file manager (text/uri-list) opens it in the photo view.
"""
import subprocess
import sys
import time
from pathlib import Path

import pyatspi
from atspi_session import check, closing_line, failures, run_loop, start_bus, start_program, wait_for, walk

PROGRAM, PHOTO = sys.argv[1], sys.argv[2]
MAIN_WINDOW = "^Cromabanda 1.0"  # its title goes on to name the banner shown
PHOTO_VIEW = "Foto — Cromabanda 1.0"


def owning_the_clipboard(kind, data):
    """An xclip that serves `data` as `kind` until it is stopped."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", kind],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(data)
    owner.stdin.close()
    time.sleep(0.3)  # until it has taken the selection
    return owner


def paste_into(title):
    """Ctrl+V pressed on the X server, in the window of that title."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", title],
                            capture_output=True, text=True, timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+v"], timeout=20)
    run_loop(0.5)


def window_named(app, name):
    return next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                 if w is not None and w.name == name), None)


def labels_of(window):
    return [n.name for n in walk(window) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]


def showing(window):
    return window is not None and window.getState().contains(pyatspi.STATE_SHOWING)


def reading_shown(app):
    view = window_named(app, PHOTO_VIEW)
    return next((t for t in labels_of(view) if t.startswith("Lectura: ")), None) if showing(view) else None


bus = start_bus()
program = start_program([PROGRAM])
owner = None
try:
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the program appears on the bus", lambda: next(
        (a for a in desktop if a is not None and a.name == "cromabanda"), None))

    def lists():
        found = [n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        return found if len(found) == 4 else None

    wait_for("the main window's four lists", lists)

    print("-- A value copied as text --")
    owner = owning_the_clipboard("UTF8_STRING", "4k7\n".encode())
    paste_into(MAIN_WINDOW)
    shown = wait_for("the lists take the value's colours", lambda: (
        lambda names: names if names[:3] == ["Amarillo", "Violeta", "Rojo"] else None)(lists()), 10)
    print("ok   the lists show " + ", ".join(shown))
    check("no photo view opens for a value", not showing(window_named(app, PHOTO_VIEW)))
    owner.terminate()

    print("-- A picture copied in an image viewer --")
    owner = owning_the_clipboard("image/jpeg", Path(PHOTO).read_bytes())
    paste_into(MAIN_WINDOW)
    reading = wait_for("the photo view reads the pasted picture", lambda: reading_shown(app), 20)
    print("ok   " + reading)
    check("the pasted picture reads as the photo does", reading.startswith("Lectura: 1.2 KΩ"), reading)
    owner.terminate()

    print("-- A photo file copied in a file manager --")
    view = window_named(app, PHOTO_VIEW)
    next(n for n in walk(view) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Cerrar").queryAction().doAction(0)
    wait_for("the photo view closes", lambda: not showing(window_named(app, PHOTO_VIEW)), 10)
    owner = owning_the_clipboard("text/uri-list", (Path(PHOTO).resolve().as_uri() + "\r\n").encode())
    paste_into(MAIN_WINDOW)
    reading = wait_for("the photo view reads the copied file", lambda: reading_shown(app), 20)
    print("ok   " + reading)
    check("the copied file reads as the photo does", reading.startswith("Lectura: 1.2 KΩ"), reading)
finally:
    if owner:
        owner.terminate()
    program.terminate()
    program.wait(10)
    bus.terminate()

sys.exit(closing_line(failures))
