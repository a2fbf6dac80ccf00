#!/usr/bin/python3
"""A window of another toolkit (GTK, as file managers and browsers are) whose
whole surface can be dragged from, offering what such a program offers.

    gtk_drag_source.py TITLE --file URI            a file, as a file manager drags it (text/uri-list);
                                                   its URI, for GTK takes no argument that is not UTF-8
    gtk_drag_source.py TITLE --picture PNG ADDRESS  a picture, as a browser drags an image
                                                   (image/png, and its address as text/uri-list)
    gtk_drag_source.py TITLE --bytes PNG ADDRESS    a picture as Chromium drags a page's image: the
                                                   file as application/octet-stream, to be saved,
                                                   and its address as text
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

title, kind = sys.argv[1], sys.argv[2]
URIS, PICTURE, TEXT = 0, 1, 2
if kind == "--file":
    offered = [Gtk.TargetEntry.new("text/uri-list", 0, URIS)]
    uris, picture_file, picture_kind = [sys.argv[3]], None, None
elif kind == "--picture":
    offered = [Gtk.TargetEntry.new("image/png", 0, PICTURE), Gtk.TargetEntry.new("text/uri-list", 0, URIS)]
    uris, picture_file, picture_kind = [sys.argv[4]], sys.argv[3], "image/png"
else:
    offered = [Gtk.TargetEntry.new("text/plain", 0, TEXT), Gtk.TargetEntry.new("application/octet-stream", 0, PICTURE)]
    uris, picture_file, picture_kind = [sys.argv[4]], sys.argv[3], "application/octet-stream"


def give(widget, context, selection, info, time):
    if info == URIS:
        selection.set_uris(uris)
    elif info == TEXT:
        selection.set_text(uris[0], -1)
    else:
        with open(picture_file, "rb") as picture:
            selection.set(Gdk.Atom.intern(picture_kind, False), 8, picture.read())


window = Gtk.Window(title=title)
window.set_default_size(200, 200)
window.move(760, 40)  # beside the program's windows, which open at the left
surface = Gtk.EventBox()
surface.add(Gtk.Label(label="Arrastre desde aquí"))
surface.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, offered, Gdk.DragAction.COPY)
surface.connect("drag-data-get", give)
window.add(surface)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
