#!/usr/bin/python3
"""The photo view as a screen reader meets it, over AT-SPI.

Run inside an X server and a private session bus, e.g.
    xvfb-run -a dbus-run-session -- /usr/bin/python3 screenreader_foto.py PROGRAM PHOTO

It opens PHOTO as a user's "Open with" does (cromabanda PHOTO), checks that
the reading, how sure it is and every band seen are there to be read, that
the buttons are named, then presses "Aplicar la lectura" as a screen-reader
user would (its action) and checks that the band lists took the colours;
then the same with "Aplicar la otra lectura" and the other reading's colours.
"""
import re
import sys
import time

import pyatspi
from atspi_session import check, closing_line, failures, run_loop, spoken, start_bus, start_program, wait_for, walk

PROGRAM, PHOTO = sys.argv[1], sys.argv[2]

bus = start_bus()
program = start_program([PROGRAM, PHOTO])
try:
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the program appears on the bus", lambda: next(
        (a for a in desktop if a is not None and a.name == "cromabanda"), None))
    view = wait_for("the photo view opens", lambda: next(
        (w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
         if w is not None and w.name == "Foto — Cromabanda 1.0"), None))
    nodes = list(walk(view))

    print("-- The photo view --")
    labels = [n.name for n in nodes if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and n.name.strip()]
    for label in labels:
        print("text: " + label)
    reading = next((t for t in labels if t.startswith("Lectura: ")), None)
    check("the reading is read", reading is not None or "No se ha leído ningún valor." in labels, labels)
    check("how sure it is is read", any("confianza" in t or "trace una línea" in t for t in labels), labels)
    if reading:
        check("every band seen is read", any(t.startswith("Franjas vistas: 1.ª ") for t in labels), labels)

    buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for button in buttons.values():
        print("button: " + spoken(button))
    zoom = {"Ver toda la foto", "Ver el resistor de cerca"} & set(buttons)
    check("the buttons are named", len(zoom) == 1 and sorted(set(buttons) - zoom) == sorted(
        ["Aplicar la lectura", "Aplicar la otra lectura", "Trazar una línea", "Abrir otra foto…", "Cerrar"]),
        sorted(buttons))
    photo = [n for n in nodes if n.name == "Foto" and n.description]
    check("the photo is named and described", len(photo) == 1, [spoken(n) for n in nodes if n.name == "Foto"])

    if reading:
        print("-- Aplicar la lectura --")
        colours = re.search(r"\(([^)]*)\)$", reading).group(1).split(", ")
        buttons["Aplicar la lectura"].queryAction().doAction(0)
        run_loop(1.0)

        def lists_showing(colours):
            for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
                shown = [n.name for n in walk(window) if n.getRole() == pyatspi.ROLE_COMBO_BOX
                         and n.getState().contains(pyatspi.STATE_SHOWING)]
                if shown[-len(colours):] == colours or shown[:len(colours)] == colours \
                        or shown[1:1 + len(colours)] == colours:
                    return shown
            return None

        # wait_for fails the run when no window's lists show them
        shown = wait_for("a window's band lists take the reading's colours", lambda: lists_showing(colours), 10)
        print("ok   the lists show the colours read: " + ", ".join(shown))

        other = next((t for t in labels if t.startswith("Otra lectura: ")), None)
        if other:
            print("-- Aplicar la otra lectura --")
            colours = re.search(r"\(([^)]*)\)$", other).group(1).split(", ")
            buttons["Aplicar la otra lectura"].queryAction().doAction(0)
            run_loop(1.0)
            shown = wait_for("a window's band lists take the other reading's colours", lambda: lists_showing(colours), 10)
            print("ok   the lists show the other reading's colours: " + ", ".join(shown))
finally:
    program.terminate()
    program.wait(10)
    bus.terminate()

sys.exit(closing_line(failures))
