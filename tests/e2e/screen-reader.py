"""A small screen reader for the end-to-end tests: what Orca would learn of a
program through AT-SPI, printed instead of spoken.

usage: screen-reader.py APP SLIDER SECONDS BOX [BOX...]

It says a screen reader runs (as Orca does, so toolkits expose their
windows), listens for text and value changes, and prints "listening"; the
program is started after that, as it is under a running screen reader. It
then waits for the application named APP, prints its tree, clicks in the
channel of the slider named SLIDER, right of its middle (a real click through
the X server), waits until the slider has moved and each box named BOX has
announced a text, the first one the slider's new value, and prints what it
heard and the tree again. Every wait is bounded by
SECONDS, times the tests' time factor, in all. Exit 0 done, 1 something was
not seen in time, 2 usage.
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402


def scaled(seconds):
    """A base limit, for a quiet unsanitized 8-core machine, times the tests'
    one time factor (VANTREL_TIME_FACTOR, which ctest sets; 1 by hand)."""
    return seconds * int(os.environ.get("VANTREL_TIME_FACTOR", "1"))


def say_a_screen_reader_runs():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, int(scaled(5) * 1000), None)


def describe(node):
    line = '%s "%s"' % (node.getRoleName(), node.name)
    if node.description:
        line += ' about "%s"' % node.description
    try:
        line += " value %g" % node.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        line += ' shows "%s"' % text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return line


def walk(node, depth=0):
    yield depth, node
    for child in node:
        yield from walk(child, depth + 1)


def print_tree(window):
    for depth, node in walk(window):
        print("  " * (depth + 1) + describe(node))
    sys.stdout.flush()


def find_window(app_name, deadline):
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == app_name:
                for window in app:
                    if window is not None and window.childCount > 0:
                        return window
        time.sleep(0.05)
    return None


def named(window, name):
    return next((node for _, node in walk(window) if node.name == name), None)


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, slider_name, seconds, box_names = argv[1], argv[2], scaled(float(argv[3])), argv[4:]
    deadline = time.monotonic() + seconds

    heard = []
    state = {"done": False, "announced": set()}

    def on_event(event):
        source = event.source
        if event.type.startswith("object:text-changed:insert"):
            heard.append((source, 'text "%s" announces "%s"' % (source.name, event.any_data)))
        else:
            try:
                value = "%g" % source.queryValue().currentValue
            except NotImplementedError:
                return
            heard.append((source, 'slider "%s" announces %s' % (source.name, value)))
        slider = state.get("slider")
        if slider is None or source.name not in box_names or not event.type.startswith("object:text-changed:insert"):
            return
        value = slider.queryValue().currentValue
        if source.name == box_names[0] and (value == state["before"] or event.any_data != "%g" % value):
            return
        state["announced"].add(source.name)
        if state["announced"] == set(box_names):
            state["done"] = True
            pyatspi.Registry.stop()

    say_a_screen_reader_runs()
    pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert",
                                           "object:property-change:accessible-value", "object:value-changed")
    print("listening", flush=True)

    window = find_window(app_name, deadline)
    if window is None:
        print("no application %s with a window within %g s" % (app_name, seconds))
        return 1
    print("before the click:")
    print_tree(window)
    slider = named(window, slider_name)
    if slider is None:
        print('no object named "%s"' % slider_name)
        return 1
    state["slider"] = slider
    state["before"] = slider.queryValue().currentValue
    # The channel runs in the upper part, above the tick marks.
    x, y, width, height = slider.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    at = (x + width * 3 // 4, y + height // 3)

    def click():
        subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1"], check=True, timeout=scaled(10))
        print("clicked at (%d,%d)" % at, flush=True)
        return False

    GLib.idle_add(click)
    GLib.timeout_add(max(1, int((deadline - time.monotonic()) * 1000)), pyatspi.Registry.stop)
    pyatspi.Registry.start()

    print("heard:")
    for _, line in heard:
        print("  " + line)
    print("after the click:")
    print_tree(window)
    if not state["done"]:
        print("within %g s, of %s only %s announced a text after the click"
              % (seconds, ", ".join(box_names), ", ".join(sorted(state["announced"])) or "none"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
