#!/usr/bin/python3
"""The window as a screen reader sees it, over AT-SPI.

Starts vorsetta on a small folder under a private D-Bus session (run this script through
private_display.sh and dbus-run-session), then checks that every view and control has a
name, that the folder's node carries its mark as the checked state, and that the space bar
on the node unmarks and marks it again. Exits 77 (skipped) when pyatspi is not installed.

    tree_marks_atspi.py VORSETTA [--screenshot FILE.png]

With --screenshot, the folder scanned is /usr/share instead; the tree is sorted by size,
its first level shown, and the screen saved to FILE.png.
"""
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed: skipped")
    sys.exit(77)

# Roles of the controls a user reaches, each of which must be named.
NAMED_ROLES = {
    "push button", "tree", "tree table", "table", "page tab", "progress bar", "menu bar",
    "tool bar", "status bar", "menu item", "check box",
}


def walk(accessible, depth=0):
    if accessible is None or depth > 60:
        return
    yield accessible
    for i in range(accessible.childCount):
        yield from walk(accessible.getChildAtIndex(i), depth + 1)


def wait_for(what, test, seconds=90):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = test()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} did not happen within {seconds} s")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == "Vorsetta":
            return child
    return None


def first(root, test):
    for accessible in walk(root):
        if test(accessible):
            return accessible
    return None


def states(accessible):
    return accessible.getState()


def node_cell(tree, text_start):
    return first(tree, lambda a: a.getRoleName() == "table cell" and
                 (a.name or "").startswith(text_start))


def press(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.3)


def click(accessible, toward_end=False):
    """A click amid `accessible`, or near its right end (away from a node's icon)."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x = extents.x + (extents.width - 8 if toward_end else extents.width // 2)
    pyatspi.Registry.generateMouseEvent(x, extents.y + extents.height // 2, "b1c")
    time.sleep(0.5)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    screenshot = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--screenshot" else None
    scratch = tempfile.TemporaryDirectory()
    if screenshot:
        folder = "/usr/share"
    else:
        folder = os.path.join(scratch.name, "drive")
        os.makedirs(os.path.join(folder, "sub"))
        with open(os.path.join(folder, "sub", "file"), "wb") as out:
            out.write(b"x" * 5000)
    config = os.path.join(scratch.name, "config")
    os.makedirs(config)
    # A window wide enough to show the tree's figures beside the pages.
    with open(os.path.join(config, "Vorsetta.ini"), "w") as out:
        out.write("[Position]\nLeft=0\nTop=0\nWidth=1200\nHeight=760\nTWidth=620\n")
    env = dict(os.environ, VORSETTA_CONFIG=os.path.join(config, "Vorsetta.ini"),
               XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(scratch.name, "data"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen([program, folder], env=env)
    try:
        app = wait_for("the window's start", application)
        tree = wait_for("the tree", lambda: first(app, lambda a: a.name == "Folders"))

        root = wait_for("the folder's node", lambda: node_cell(tree, folder))
        if not states(root).contains(pyatspi.STATE_CHECKED):
            sys.exit("FAIL: the ticked folder's node is not checked")

        scan = first(app, lambda a: a.getRoleName() == "push button" and a.name == "Scan")
        press(scan)
        wait_for("the end of the scan", lambda: first(
            app, lambda a: a.getRoleName() == "label" and a.name == "Done"), 300)

        unnamed = [a.getRoleName() + " in " + (a.parent.name or a.parent.getRoleName())
                   for a in walk(app)
                   if a.getRoleName() in NAMED_ROLES and not a.name and
                   states(a).contains(pyatspi.STATE_SHOWING)]
        if unnamed:
            sys.exit("FAIL: controls without a name: " + ", ".join(unnamed))
        if not first(app, lambda a: a.getRoleName() == "page tab" and a.name == "Files"):
            sys.exit("FAIL: no page tab of the Files page")

        # A click on the node's label selects it and brings the keys to the window (there
        # may be no window manager to give it the focus).
        root = node_cell(tree, folder)
        click(root, toward_end=True)
        if not states(root).contains(pyatspi.STATE_CHECKED):
            sys.exit("FAIL: the scanned folder's node is not checked")
        key(0x20)  # space
        if states(node_cell(tree, folder)).contains(pyatspi.STATE_CHECKED):
            sys.exit("FAIL: the space bar left the node checked")
        key(0x20)
        if not states(node_cell(tree, folder)).contains(pyatspi.STATE_CHECKED):
            sys.exit("FAIL: the second space bar did not check the node again")

        if screenshot:
            click(first(tree, lambda a: a.getRoleName() == "table column header" and
                        a.name == "Size"))
            key(0xff53)  # right: opens the first level
            time.sleep(1)
            subprocess.run(["import", "-window", "root", screenshot], check=True)
        print("PASS: names, checked state and the space bar over AT-SPI")
    finally:
        window.terminate()
        window.wait(10)


if __name__ == "__main__":
    main()
