"""The context menu as a screen reader meets it: through AT-SPI, once the
program is running under a screen reader (screen-reader.py has said so).

usage: menu-reader.py APP SECONDS ITEM [ITEM...]

It waits for the application named APP and its window, then opens the menu
five times, by Shift+F10, the Menu key and the right button in turn (a real
key or click through the X server), walks over ITEM, the menu's items in
their order, with the Down key, or with the pointer in a menu the right
button opened, and closes it with Escape. It prints, for each opening, the
items it heard take the focus. Each wait is bounded by SECONDS, times the
tests' time factor. Exit 0 every opening announced every item as it was
reached, 1 one did not, 2 usage.
"""
import importlib.util
import os
import subprocess
import sys
import time

from gi.repository import GLib
import pyatspi

_spec = importlib.util.spec_from_file_location(
    "screen_reader", os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen-reader.py"))
screen_reader = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(screen_reader)

MENU_NAME = "Commands"
# Every way comes again after the first opening: an opening that follows
# another must speak as the first one does.
OPENINGS = ["Shift+F10", "the Menu key", "the right button", "Shift+F10", "the Menu key"]
KEYS = {"Shift+F10": "shift+F10", "the Menu key": "Menu"}


class Heard:
    """What AT-SPI said since the last `clear`: the items that took the
    focus, in order, and the menu once it was shown."""

    def __init__(self):
        self.clear()

    def clear(self):
        self.items, self.shown = [], None

    def on_event(self, event):
        if event.detail1 != 1 or event.source is None:
            return
        try:
            role, name = event.source.getRoleName(), event.source.name
        except GLib.Error:
            return  # an object already gone: nothing a screen reader could speak
        if event.type == "object:state-changed:focused" and role == "menu item":
            self.items.append(name)
        elif event.type == "object:state-changed:showing" and role == "popup menu" and name == MENU_NAME:
            self.shown = event.source


def closed(menu):
    try:
        return not menu.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:
        return True  # gone with its closing


def pump_until(condition, seconds):
    """Lets the events in until `condition` holds, polled, or `seconds` pass."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.01)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=screen_reader.scaled(10))


def item_centre(menu, name):
    """Where a sighted user points at the item: the middle of its place
    within the shown menu, or None when AT-SPI tells no such place."""
    mx, my, mw, mh = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for item in menu:
        if item is not None and item.name == name:
            x, y, w, h = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if w > 0 and h > 0 and mx <= x and x + w <= mx + mw and my <= y and y + h <= my + mh:
                return x + w // 2, y + h // 2
    return None


def walk_opening(way, window, items, heard, seconds):
    """Opens the menu one way, walks over its items and closes it; returns
    what went wrong, or None."""
    heard.clear()
    if way in KEYS:
        xdotool("key", KEYS[way])
    else:
        # A point of the drawing surface, away from every control.
        wx, wy, _, _ = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(wx + 500), str(wy + 300), "click", "3")
    if not pump_until(lambda: heard.shown is not None, seconds):
        return "the menu was never shown"
    problem = None
    for count, name in enumerate(items, 1):
        if way in KEYS:
            xdotool("key", "Down")
        else:
            centre = item_centre(heard.shown, name)
            if centre is None:
                problem = 'item "%s" has no place within the menu' % name
                break
            xdotool("mousemove", str(centre[0]), str(centre[1]))
        if not pump_until(lambda: len(heard.items) >= count, seconds):
            problem = 'moved to "%s", heard nothing' % name
            break
        if heard.items[count - 1] != name:
            problem = 'moved to "%s", heard "%s"' % (name, heard.items[count - 1])
            break
    xdotool("key", "Escape")
    if not pump_until(lambda: closed(heard.shown), seconds):
        return problem or "the menu did not close on Escape"
    return problem


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, seconds, items = argv[1], screen_reader.scaled(float(argv[2])), argv[3:]
    window = screen_reader.find_window(app_name, time.monotonic() + seconds)
    if window is None:
        print("no application %s with a window within %g s" % (app_name, seconds))
        return 1
    heard = Heard()
    pyatspi.Registry.registerEventListener(heard.on_event, "object:state-changed:focused",
                                           "object:state-changed:showing")
    failed = False
    for number, way in enumerate(OPENINGS, 1):
        problem = walk_opening(way, window, items, heard, seconds)
        print("opening %d by %s: heard %s" % (number, way, ", ".join('"%s"' % n for n in heard.items) or "no item"))
        if problem:
            print("  " + problem)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
