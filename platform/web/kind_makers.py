"""The makers of the page's elements (BQ.kinds, widgets.js) against the
kinds the web backend's table names (kElementKinds, widgets.cpp): both read
where they are written, so neither list is copied here."""
import os
import re
import sys

KIND_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "widgets.cpp")
KIND_ROWS = re.compile(r"kElementKinds\[\] = \{(.*?)\n\};", re.S)
KIND_ROW = re.compile(r'\{\s*Kind::\w+,\s*(?:nullptr|"([^"]*)")')


def table_kinds():
    with open(KIND_TABLE, encoding="utf-8") as source:
        rows = KIND_ROWS.search(source.read())
    names = [name for name in KIND_ROW.findall(rows.group(1)) if name] if rows else []
    if not names:
        sys.exit("%s: no kElementKinds rows to read the kinds' names from" % KIND_TABLE)
    return names


def maker_names(script):
    """The names BQ.kinds holds in `script`: its object's own keys, read
    past the makers' bodies, strings and comments."""
    start = re.search(r"\bkinds:\s*\{", script)
    if not start:
        return set()
    keys, depth, at = "", 1, start.end()
    while depth and at < len(script):
        c = script[at]
        if script.startswith(("//", "/*"), at):
            end = script.find("\n" if script.startswith("//", at) else "*/", at + 2)
            at = len(script) if end < 0 else end + 1
        elif c in "'\"`":
            end = at + 1
            while end < len(script) and script[end] != c:
                end += 2 if script[end] == "\\" else 1
            if depth == 1:
                keys += script[at + 1:end]
            at = end
        elif c in "{([":
            depth += 1
        elif c in "})]":
            depth -= 1
        elif depth == 1:
            keys += c
        at += 1
    return set(re.findall(r"(?:^|,)\s*([\w-]+)\s*:", keys))


def missing_makers(script):
    """The kinds of the table that `script` has no maker for."""
    made = maker_names(script)
    return [name for name in table_kinds() if name not in made]
