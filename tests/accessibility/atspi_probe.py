"""The program's windows as a screen reader reads them through AT-SPI.

  atspi_probe.py window: the main window, then each of its accessible
      children in order, one "role|name|text" a line (text: a field's).
  atspi_probe.py set NAME TEXT: puts TEXT into the field named NAME.
  atspi_probe.py edit NAME: edits a part of that field as dictation does,
      the field's text after each edit a line.
  atspi_probe.py press NAME: presses the main window's button NAME.
  atspi_probe.py box: the error box and everything in it that shows, one
      "depth role|name|text" a line.
"""
import sys
import time

import pyatspi


def top_level(roles, name):
    # The program registers, and a box opens, a moment after they are asked for.
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "brenvik-quilmera":
                continue
            for frame in app:
                if frame is not None and frame.getRoleName() in roles and frame.name.startswith(name):
                    return frame
        time.sleep(0.1)
    sys.exit(f"no {' or '.join(roles)} named {name}... from brenvik-quilmera on the accessibility bus")


def main_window():
    return top_level(("frame",), "Brenvik Quilmera ")


def line(node):
    try:
        text = node.queryText()
        contents = text.getText(0, text.characterCount)
    except NotImplementedError:
        contents = ""
    return f"{node.getRoleName()}|{node.name}|{contents}"


def child(frame, name, roles):
    for node in frame:
        if node.name == name and node.getRoleName() in roles:
            return node
    sys.exit(f"no {' or '.join(roles)} named {name!r} in the window")


def walk(node, depth):
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    print(f"{depth} {line(node)}")
    for each in node:
        walk(each, depth + 1)


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "window":
        frame = main_window()
        print(line(frame))
        for node in frame:
            print(line(node))
    elif command == "set":
        field = child(main_window(), arguments[0], ("text",))
        field.queryEditableText().setTextContents(arguments[1])
    elif command == "edit":
        field = child(main_window(), arguments[0], ("text",))
        editable, text = field.queryEditableText(), field.queryText()
        for edit in (
            lambda: editable.setTextContents("hola mundo"),
            lambda: editable.deleteText(2, 5),
            lambda: editable.insertText(2, "la ", 3),
            lambda: editable.deleteText(4, 4),
            lambda: editable.setTextContents("uno"),
        ):
            edit()
            print(text.getText(0, -1))
    elif command == "press":
        action = child(main_window(), arguments[0], ("push button",)).queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    elif command == "box":
        walk(top_level(("alert", "dialog"), "Brenvik Quilmera"), 0)
    else:
        sys.exit(f"unknown command {command}")


main()
