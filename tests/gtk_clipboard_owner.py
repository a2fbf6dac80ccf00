#!/usr/bin/python3
"""A GTK program that holds the clipboard as a spreadsheet holds a copied cell:
its text (UTF8_STRING, text/plain), the cell as HTML, and a picture of the
cell (image/png), all at once. It prints "owner" once it holds it, and keeps
it until it is stopped.

    gtk_clipboard_owner.py TEXT PNG
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

text, picture = sys.argv[1], sys.argv[2]
TEXT, HTML, PNG = 0, 1, 2
clipboard = Gdk.Atom.intern("CLIPBOARD", False)
with open(picture, "rb") as png:
    png_bytes = png.read()

window = Gtk.Window(title="Hoja de cálculo")
window.realize()
for name, info in [("UTF8_STRING", TEXT), ("text/plain;charset=utf-8", TEXT), ("text/plain", TEXT),
                   ("text/html", HTML), ("image/png", PNG)]:
    Gtk.selection_add_target(window, clipboard, Gdk.Atom.intern(name, False), info)


def give(widget, selection, info, time):
    if info == TEXT:
        selection.set_text(text, -1)
    elif info == HTML:
        cell = f"<table><tr><td>{text}</td></tr></table>".encode()
        selection.set(Gdk.Atom.intern("text/html", False), 8, cell)
    else:
        selection.set(Gdk.Atom.intern("image/png", False), 8, png_bytes)


window.connect("selection-get", give)
if not Gtk.selection_owner_set(window, clipboard, Gdk.CURRENT_TIME):
    sys.exit("cannot take the clipboard")
print("owner", flush=True)
Gtk.main()
