#!/usr/bin/python3
"""The program as a screen reader meets it: over the real AT-SPI bus.

Run inside an X server and a private session bus, e.g.
    xvfb-run -a dbus-run-session -- /usr/bin/python3 screenreader.py PROGRAM

It starts the accessibility bus, starts PROGRAM, reads the accessible tree the
way Orca does (names, roles, descriptions, labelled-by relations, the list's
selected child), presses Down on the first list through the registry, and
checks what is announced: the new colour, and nothing at all when the banners
take turns. It prints what a screen reader would say, then one closing line.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
BANDS = ["Primera franja", "Segunda franja", "Multiplicador", "Tolerancia"]
failures = []


def check(what, condition, detail=""):
    print(("ok   " if condition else "FAIL ") + what + (f" ({detail})" if detail and not condition else ""))
    if not condition:
        failures.append(what)


def wait_for(what, probe, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    print("FAIL " + what)
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def spoken(node):
    """Roughly what Orca says when the node gets the focus."""
    parts = [node.name, node.getRoleName()] + labelled_by(node)
    if node.description:
        parts.append(node.description)
    return ", ".join(p for p in parts if p)


def run_loop(seconds):
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


# The accessibility bus, as a desktop session starts it.
bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
time.sleep(0.5)
wait_for("the accessibility bus starts", lambda: pyatspi.Registry.getDesktop(0) is not None)

environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
started = time.monotonic()
program = subprocess.Popen([PROGRAM], env=environment)
try:
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the program appears on the bus", lambda: next(
        (a for a in desktop if a is not None and a.name == "cromabanda"), None))

    def lists():
        found = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        return found if len(found) == 4 and found[3].name == "Dorado" else None

    combos = wait_for("four lists, shown", lists)
    nodes = list(walk(app))

    print("-- On start --")
    focused = [n for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
    for node in focused:
        print("focus: " + spoken(node))
    check("the first list has the focus", focused and focused[0].name == "Amarillo" and labelled_by(focused[0]) == [BANDS[0]],
          [spoken(n) for n in focused])
    for combo, band, colour in zip(combos, BANDS, ["Amarillo", "Amarillo", "Amarillo", "Dorado"]):
        print("list: " + spoken(combo))
        check(f"list '{band}' names its colour", combo.name == colour, combo.name)
        check(f"list '{band}' is labelled by its band", labelled_by(combo) == [band], labelled_by(combo))
        check(f"list '{band}' has a description", bool(combo.description))
        selected = [item.name for item in walk(combo)
                    if item.getRole() == pyatspi.ROLE_LIST_ITEM and item.getState().contains(pyatspi.STATE_SELECTED)]
        check(f"list '{band}' has its colour selected in its child list", selected == [colour], selected)

    values = {n.name for n in nodes if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)}
    for name in ["Valor en ohmios: 440000", "Valor en kiloohmios: 440", "Valor en megaohmios: 0.44",
                 "Tolerancia en por ciento: 5"]:
        check(f"the value is read: {name}", name in values)

    images = [n for n in nodes if n.getRole() == pyatspi.ROLE_IMAGE]
    for image in images:
        print("picture: " + image.name + ("" if showing(image) else " (not showing)"))
    check("no picture without a name", images and all(i.name for i in images), [i.name for i in images])
    check("markers and leader lines are not on the bus", len(images) == 6, len(images))
    check("the logo is named", "Logotipo de Faro Electrónico" in [i.name for i in images])

    heard = []

    def hear(event):
        source = event.source
        heard.append((time.monotonic() - started, event.type, source.name if source else "",
                      source.getRoleName() if source else "", str(event.any_data)))

    # What Orca listens to; Qt sends only the kinds somebody listens to.
    kinds = ["object:property-change:accessible-name", "object:property-change:accessible-description",
             "object:property-change:accessible-value", "object:value-changed", "object:selection-changed",
             "object:state-changed", "object:text-changed", "object:text-caret-moved", "object:children-changed",
             "object:active-descendant-changed", "window:activate", "focus:"]
    pyatspi.Registry.registerEventListener(hear, *kinds)
    run_loop(0.5)

    print("-- Down on the first list --")
    heard.clear()
    pyatspi.Registry.generateKeyboardEvent(0xFF54, None, pyatspi.KEY_SYM)  # XK_Down
    run_loop(1.5)
    for _, kind, name, role, data in heard:
        print(f"event: {kind} from {role} '{name}' {data}")
    check("the list's new colour is announced", any(
        k == "object:property-change:accessible-name" and r == "combo box" and n == "Azul" for _, k, n, r, _ in heard), heard)
    check("the selection change is announced", any(k.startswith("object:selection-changed") for _, k, _, _, _ in heard))
    check("the focus stays on the list", all(n == "Azul" and r == "combo box"
                                             for _, k, n, r, _ in heard if k.startswith("focus")), heard)
    check("the list now reads Azul", combos[0].name == "Azul", combos[0].name)
    print("list: " + spoken(combos[0]))
    values = {n.name for n in walk(app) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)}
    check("the new value is read: 640000", "Valor en ohmios: 640000" in values)

    print("-- Tab to the second list --")
    heard.clear()
    pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # XK_Tab
    run_loop(1.0)
    for _, kind, name, role, data in heard:
        if kind.startswith("focus"):
            print(f"event: {kind} from {role} '{name}'")
    check("the focus moves to the second list", any(
        k.startswith("focus") and n == "Amarillo" and r == "combo box" for _, k, n, r, _ in heard), heard)
    check("the second list has the focus", combos[1].getState().contains(pyatspi.STATE_FOCUSED))
    print("focus: " + spoken(combos[1]))

    print("-- Banners taking turns (ticks at 4 and 5 s) --")
    heard.clear()
    run_loop(max(0.0, 6.5 - (time.monotonic() - started)))
    for at, kind, name, role, data in heard:
        print(f"event at {at:.1f} s: {kind} from {role} '{name}'")
    check("the banners take turns in silence", not heard, len(heard))
    images = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_IMAGE]
    shown = sorted(i.name for i in images if showing(i))
    check("the second banner is the one showing now", len(shown) == 4
          and any(n.startswith("Colección Faro") for n in shown)
          and not any(n.startswith("Diagnóstico Faro") for n in shown), shown)
finally:
    program.terminate()
    program.wait(10)
    bus.terminate()

print(f"screen reader: {'all checks passed' if not failures else str(len(failures)) + ' check(s) failed'}")
sys.exit(1 if failures else 0)
