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
  - a file copied in a file manager (text/uri-list) opens it in the photo view;
  - a picture of 40 megapixels (a phone's photo as an editor copies it,
    image/png) opens and reads, and one of 64 megapixels is refused with the
    sentence a file that large gets.
"""
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path

import pyatspi
from atspi_session import check, closing_line, failures, run_loop, start_bus, start_program, wait_for, walk

PROGRAM, PHOTO = sys.argv[1], sys.argv[2]
MAIN_WINDOW = "^Cromabanda 1.0"  # its title goes on to name the banner shown
PHOTO_VIEW = "Foto — Cromabanda 1.0"


def drawn_resistor_png(scale):
    """A PNG of a resistor drawn as the photo view's tests draw it (800 × 500:
    a pale table, a lead across, a beige body with yellow, violet, red and gold
    bands), every pixel `scale` times over. Made row by row: a few kinds of row
    repeated, so a large one costs little to make."""
    table, lead, body = (0xE8, 0xEA, 0xEC), (0x90, 0x90, 0x98), (0xD2, 0xB4, 0x8B)
    bands = [(260, (0xE0, 0xC8, 0x40)), (320, (0x84, 0x88, 0xFC)), (380, (0xA0, 0x44, 0x54)), (520, (0xB4, 0x90, 0x60))]

    def row(y):
        pixels = []
        for x in range(800):
            colour = table
            if 247 <= y < 253 and 60 <= x < 740:
                colour = lead
            if 190 <= y < 310 and 200 <= x < 600:
                colour = body
                for left, paint in bands:
                    if left <= x < left + 26:
                        colour = paint
            pixels.append(bytes(colour) * scale)
        return b"\x00" + b"".join(pixels)

    packer = zlib.compressobj(6)
    rows = {}
    idat = []
    for y in range(500):
        kind = (247 <= y < 253, 190 <= y < 310)
        if kind not in rows:
            rows[kind] = row(y)
        idat += [packer.compress(rows[kind]) for _ in range(scale)]
    idat = b"".join(idat) + packer.flush()

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 800 * scale, 500 * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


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


def close_the_photo_view(app):
    view = window_named(app, PHOTO_VIEW)
    next(n for n in walk(view) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Cerrar").queryAction().doAction(0)
    wait_for("the photo view closes", lambda: not showing(window_named(app, PHOTO_VIEW)), 10)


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

    # First, before any photo has been opened: the program's own limits must
    # hold from the start.
    print("-- A picture of 40 megapixels copied in an editor --")
    owner = owning_the_clipboard("image/png", drawn_resistor_png(10))  # 8000 × 5000
    paste_into(MAIN_WINDOW)
    reading = wait_for("the photo view reads the large picture", lambda: reading_shown(app), 30)
    print("ok   " + reading)
    check("the large picture reads as drawn", reading.startswith("Lectura: 4.7 KΩ"), reading)
    owner.terminate()

    print("-- A picture of 68 megapixels --")
    close_the_photo_view(app)
    owner = owning_the_clipboard("image/png", drawn_resistor_png(13))  # 10 400 × 6500
    paste_into(MAIN_WINDOW)
    said = wait_for("a message says why the picture is refused", lambda: next(
        (n for n in walk(app) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and "megapíxeles" in n.name), None), 30)
    print("ok   " + said.name)
    check("it is refused for its size", said.name == "La imagen tiene más de 50 megapíxeles: redúzcala antes de abrirla.", said.name)
    next(n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Aceptar").queryAction().doAction(0)
    owner.terminate()

    print("-- A picture copied in an image viewer --")
    owner = owning_the_clipboard("image/jpeg", Path(PHOTO).read_bytes())
    paste_into(MAIN_WINDOW)
    reading = wait_for("the photo view reads the pasted picture", lambda: reading_shown(app), 20)
    print("ok   " + reading)
    check("the pasted picture reads as the photo does", reading.startswith("Lectura: 1.2 KΩ"), reading)
    owner.terminate()

    print("-- A photo file copied in a file manager --")
    close_the_photo_view(app)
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
