"""Drives the running cantovox window through the accessibility bus, as a user would.

    window_driver.py PID OUTDIR LANG...    PID: the program's; LANG: zh or en

For each language in turn: switches the window to it with a real mouse click (xdotool) on the
language button, waits until the window is online with no transfer in progress, and saves a
screenshot of the main window as OUTDIR/screenshot-LANG.png (full colour; the caller reduces
it). Prints each path. Exits 1 when the window does not get there in time or the program ends.
"""

import os
import subprocess
import sys
import time

import pyatspi

# The language button (RzToolButton11; the accessibility bus shows captions, not object names)
# shows the language it switches to.
LANGUAGE_CAPTIONS = {"English": "zh", "中文": "en"}
ONLINE = {"设备已连接", "Online"}
STATUS_DIALOG = {"设备状态", "Device Staus"}  # the transfer dialog's title, as the window has it
TIMEOUT = 120.0
PID = 0


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wait_for(what, predicate):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if not os.path.exists(f"/proc/{PID}"):
            sys.exit(f"window_driver: the program ended while waiting for {what}")
        try:
            found = predicate()
        except Exception:  # the tree changes under us while the window builds
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"window_driver: gave up waiting for {what}")


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "cantovox":
            return app
    return None


def windows():
    """The main window and the transfer dialog (None while not built)."""
    app = program()
    if app is None:
        return None, None
    main = dialog = None
    for i in range(app.childCount):
        top = app.getChildAtIndex(i)
        if top is None:
            continue
        if top.name in STATUS_DIALOG:
            dialog = top
        elif language_button(top) is not None:
            main = top
    return main, dialog


def language_button(window):
    for node in walk(window):
        if node.getRoleName() == "push button" and node.name in LANGUAGE_CAPTIONS:
            return node
    return None


def ready(language):
    main, dialog = windows()
    if main is None or not showing(main):
        return None
    button = language_button(main)
    if LANGUAGE_CAPTIONS[button.name] != language:
        return None
    if dialog is not None and showing(dialog):
        return None
    # The link status is a label in the bar that holds the language button.
    bar = button.parent
    labels = (bar.getChildAtIndex(i) for i in range(bar.childCount))
    online = any(n is not None and n.getRoleName() == "label" and n.name in ONLINE for n in labels)
    return main if online else None


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)
    # Away from the window, so no control shows the hover look in the picture.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


def main():
    global PID
    PID, outdir, languages = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    for language in languages:
        if language not in LANGUAGE_CAPTIONS.values():
            sys.exit(f"window_driver: unknown language {language} (zh or en)")
        window = wait_for("the main window", lambda: windows()[0])
        button = language_button(window)
        if LANGUAGE_CAPTIONS[button.name] != language:
            click(button)
        window = wait_for(f"the window online in {language}", lambda: ready(language))
        time.sleep(0.5)  # let the last repaint reach the screen
        x, y, w, h = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        path = f"{outdir}/screenshot-{language}.png"
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                       check=True)
        print(path)


if __name__ == "__main__":
    main()
