"""The tooltip as a screen reader meets it: through AT-SPI, once the program
is running under a screen reader (screen-reader.py has said so).

usage: tooltip-reader.py APP X Y SECONDS

It waits for the application named APP and its window, presses its button
"Beach and Angles", rests the pointer at (X, Y) of the window (a real move
through the X server) and waits until the application shows an object with
the role "tool tip"; it prints that object's name. Every wait is bounded by
SECONDS, times the tests' time factor, in all. Exit 0 done, 1 nothing was
seen in time, 2 usage.
"""
import importlib.util
import os
import subprocess
import sys
import time

import pyatspi

_spec = importlib.util.spec_from_file_location(
    "screen_reader", os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen-reader.py"))
screen_reader = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(screen_reader)


def tooltip_of(app_name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != app_name:
            continue
        for top in app:
            if top is None:
                continue
            for _, node in screen_reader.walk(top):
                if node.getRoleName() == "tool tip" and node.name:
                    return node
    return None


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, x, y, seconds = argv[1], int(argv[2]), int(argv[3]), screen_reader.scaled(float(argv[4]))
    deadline = time.monotonic() + seconds
    window = screen_reader.find_window(app_name, deadline)
    if window is None:
        print("no application %s with a window within %g s" % (app_name, seconds))
        return 1
    button = screen_reader.named(window, "Beach and Angles")
    if button is None:
        print('no button "Beach and Angles"')
        return 1
    bx, by, bw, bh = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(bx + bw // 2), str(by + bh // 2), "click", "1"],
                   check=True, timeout=screen_reader.scaled(10))
    wx, wy, _, _ = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(wx + x), str(wy + y)], check=True, timeout=screen_reader.scaled(10))
    nudged = time.monotonic()
    while time.monotonic() < deadline:
        tip = tooltip_of(app_name)
        if tip is not None:
            print('tool tip "%s"' % tip.name.replace("\n", "|"))
            return 0
        time.sleep(0.05)
        # A tooltip shows once the pointer has rested; one that has not come
        # in a few seconds is asked for again by a move of one pixel.
        if time.monotonic() - nudged > screen_reader.scaled(3):
            subprocess.run(["xdotool", "mousemove_relative", "--", "1", "0"],
                           check=True, timeout=screen_reader.scaled(10))
            nudged = time.monotonic()
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == app_name:
            for top in app:
                if top is not None:
                    print("  seen: " + screen_reader.describe(top), file=sys.stderr)
    print("no tool tip within %g s" % seconds)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
