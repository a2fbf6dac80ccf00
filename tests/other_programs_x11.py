#!/usr/bin/python3
"""Pictures and values from other programs, on a real X server.

Run inside an X server and a private session bus, e.g.
    xvfb-run -a dbus-run-session -- /usr/bin/python3 other_programs_x11.py PROGRAM PHOTO

Another process owns the clipboard (xclip, as a text editor, an image viewer
or a file manager would: one kind of data each), or a window of another
toolkit (GTK, as file managers and browsers are) is dragged from; the keys and
the mouse are worked on the X server (xdotool), and what the windows then show
is read over AT-SPI. Each part starts the program afresh, so that nothing an
earlier photo set up helps the first picture of a part.

Ctrl+V:
  - a value copied as text sets the main window's lists;
  - so does a spreadsheet's cell, which comes with a picture of itself
    (a GTK program holding text, HTML and image/png at once), and a cell
    that is not a value is refused as text, its picture not opened;
  - a picture of 40 megapixels (a phone's photo as an editor copies it,
    image/png) opens and reads, and one of 68 megapixels is refused with the
    sentence a file that large gets;
  - a picture (image/jpeg, the photo's own bytes) opens the photo view with
    the photo read;
  - a file copied in a file manager (text/uri-list) opens it in the photo view.
Dragged onto the main window:
  - a picture of 40 megapixels from a browser, with its address (never
    fetched), opens and reads, as image/png (Firefox) and as the bytes of
    no stated kind that Chromium gives (application/octet-stream);
  - a photo file from a file manager opens and reads, and so does one whose
    name is not UTF-8 (Latin-1, from an old archive).
Named on the command line:
  - as a file URL copied from a browser's address bar, escapes and all, the
    photo opens and reads.
"""
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

import pyatspi
from atspi_session import check, closing_line, failures, run_loop, start_bus, start_program, wait_for, walk
from drawn_resistor import drawn_resistor_png

PROGRAM, PHOTO = sys.argv[1], sys.argv[2]
MAIN_WINDOW = "^Cromabanda 1.0"  # its title goes on to name the banner shown
PHOTO_VIEW = "Foto — Cromabanda 1.0"
HERE = Path(__file__).resolve().parent


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=20).stdout


def window_id(title):
    return xdotool("search", "--sync", "--name", title).split()[0]


def middle_of(window):
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(geometry["X"]) + int(geometry["WIDTH"]) // 2, int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2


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
    xdotool("windowfocus", "--sync", window_id(title), "key", "--clearmodifiers", "ctrl+v")
    run_loop(0.5)


def drag(source_title, target_title):
    """The mouse pressed on the source's middle, moved in steps onto the target's and let go."""
    (sx, sy), (tx, ty) = middle_of(window_id(source_title)), middle_of(window_id(target_title))
    xdotool("mousemove", str(sx), str(sy))
    xdotool("mousedown", "1")
    for step in range(1, 21):
        xdotool("mousemove", str(sx + (tx - sx) * step // 20), str(sy + (ty - sy) * step // 20))
        time.sleep(0.05)
    time.sleep(0.3)
    xdotool("mouseup", "1")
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


def expect_reading(app, what, start):
    reading = wait_for(f"the photo view reads {what}", lambda: reading_shown(app), 30)
    print("ok   " + reading)
    check(f"{what} reads as it should", reading.startswith(start), reading)


def expect_message(app, start):
    """A message that starts so comes up; it is read and closed."""
    said = wait_for(f"a message says «{start}»", lambda: next(
        (n for n in walk(app) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and n.name.startswith(start)), None), 30)
    print("ok   " + said.name)
    next(n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Aceptar").queryAction().doAction(0)
    wait_for("the message closes", lambda: not any(
        n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Aceptar" and showing(n) for n in walk(app)), 10)


def close_the_photo_view(app):
    view = window_named(app, PHOTO_VIEW)
    next(n for n in walk(view) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Cerrar").queryAction().doAction(0)
    wait_for("the photo view closes", lambda: not showing(window_named(app, PHOTO_VIEW)), 10)


def band_lists(app):
    found = [n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    return found if len(found) == 4 else None


def expect_lists(app, what, colours):
    """The main window's first lists come to show `colours`, and no photo is opened."""
    shown = wait_for(f"the lists take {what}", lambda: (
        lambda names: names if names and names[:len(colours)] == colours else None)(band_lists(app)), 10)
    print("ok   the lists show " + ", ".join(shown))
    check(f"no photo view opens for {what}", not showing(window_named(app, PHOTO_VIEW)))


def pasting(app):
    print("-- Ctrl+V: a value copied as text --")
    owner = owning_the_clipboard("UTF8_STRING", "4k7\n".encode())
    paste_into(MAIN_WINDOW)
    expect_lists(app, "the value", ["Amarillo", "Violeta", "Rojo"])
    owner.terminate()

    with tempfile.NamedTemporaryFile(suffix=".png") as cell_picture:
        cell_picture.write(drawn_resistor_png(1))  # any picture: it must not be what is pasted
        cell_picture.flush()
        for cell in ["1k2", "Resistencias"]:
            print(f"-- Ctrl+V: a spreadsheet's cell, «{cell}», as its text, HTML and a picture of it --")
            owner = subprocess.Popen([sys.executable, str(HERE / "gtk_clipboard_owner.py"), cell, cell_picture.name],
                                     stdout=subprocess.PIPE, text=True)
            check("the spreadsheet holds the clipboard", owner.stdout.readline().strip() == "owner")
            paste_into(MAIN_WINDOW)
            if cell == "1k2":
                expect_lists(app, "the cell's value", ["Marrón", "Rojo", "Rojo"])
            else:
                expect_message(app, "«Resistencias» no es un valor")
                check("no photo view opens for a heading", not showing(window_named(app, PHOTO_VIEW)))
            owner.terminate()

    # Before any photo has been opened: the program's own limits hold from the start.
    print("-- Ctrl+V: a picture of 40 megapixels copied in an editor --")
    owner = owning_the_clipboard("image/png", drawn_resistor_png(10))  # 8000 × 5000
    paste_into(MAIN_WINDOW)
    expect_reading(app, "the large picture", "Lectura: 4.7 KΩ")
    owner.terminate()

    print("-- Ctrl+V: a picture of 68 megapixels --")
    close_the_photo_view(app)
    owner = owning_the_clipboard("image/png", drawn_resistor_png(13))  # 10 400 × 6500
    paste_into(MAIN_WINDOW)
    expect_message(app, "La imagen tiene más de 50 megapíxeles: redúzcala antes de abrirla.")
    owner.terminate()

    print("-- Ctrl+V: a picture copied in an image viewer --")
    owner = owning_the_clipboard("image/jpeg", Path(PHOTO).read_bytes())
    paste_into(MAIN_WINDOW)
    expect_reading(app, "the pasted picture", "Lectura: 1.2 KΩ")
    owner.terminate()

    print("-- Ctrl+V: a photo file copied in a file manager --")
    close_the_photo_view(app)
    owner = owning_the_clipboard("text/uri-list", (Path(PHOTO).resolve().as_uri() + "\r\n").encode())
    paste_into(MAIN_WINDOW)
    expect_reading(app, "the copied file", "Lectura: 1.2 KΩ")
    owner.terminate()


def drag_from_gtk(app, title, offered, what, reading):
    """A GTK window offering `offered` (gtk_drag_source.py's arguments) dragged onto the main window."""
    source = subprocess.Popen([sys.executable, str(HERE / "gtk_drag_source.py"), title, *offered])
    try:
        drag(f"^{title}$", MAIN_WINDOW)
        expect_reading(app, what, reading)
    finally:
        source.terminate()
        source.wait(10)


def dragging(app, scratch):
    picture = Path(scratch) / "resistor.png"
    picture.write_bytes(drawn_resistor_png(10))
    address = "https://fotos.example/resistor-4k7.png"
    print("-- Dragged: a picture of 40 megapixels from a web page --")
    drag_from_gtk(app, "Navegador", ["--picture", str(picture), address], "the dragged picture", "Lectura: 4.7 KΩ")
    print("-- Dragged: a web page's picture as Chromium drags it, bytes of no stated kind --")
    close_the_photo_view(app)
    drag_from_gtk(app, "Navegador", ["--bytes", str(picture), address], "the dragged bytes", "Lectura: 4.7 KΩ")

    for what, name in [("a photo file", "foto.jpg"), ("a photo file named in Latin-1, from an old archive", b"foto\xe9.jpg")]:
        print(f"-- Dragged: {what}, from a file manager --")
        close_the_photo_view(app)
        file = Path(scratch) / os.fsdecode(name)
        file.write_bytes(Path(PHOTO).read_bytes())
        uri = "file://" + urllib.parse.quote(os.fsencode(file))  # the name's own bytes, escaped as GLib does
        drag_from_gtk(app, "Archivos", ["--file", uri], "the dragged file", "Lectura: 1.2 KΩ")


def named_by_its_url(app):
    expect_reading(app, "the photo named by its file URL", "Lectura: 1.2 KΩ")


def with_the_program(part, *arguments, opening=()):
    program = start_program([PROGRAM, *opening])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program appears on the bus", lambda: next(
            (a for a in desktop if a is not None and a.name == "cromabanda" and a.get_process_id() == program.pid), None))
        wait_for("the main window's four lists", lambda: band_lists(app))
        part(app, *arguments)
    finally:
        program.terminate()
        program.wait(10)


bus = start_bus()
try:
    with_the_program(pasting)
    with tempfile.TemporaryDirectory() as scratch:
        with_the_program(dragging, scratch)
    with tempfile.TemporaryDirectory() as scratch:
        named = Path(scratch) / "foto de la mesa.jpg"
        named.write_bytes(Path(PHOTO).read_bytes())
        with_the_program(named_by_its_url, opening=["file://" + urllib.parse.quote(os.fsencode(named))])
finally:
    bus.terminate()

sys.exit(closing_line(failures))
