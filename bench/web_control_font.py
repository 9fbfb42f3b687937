"""A font of the control codes' pictures, for bench/web_input_runs.py: each a
thin box with the code's two hex digits drawn from strokes, and its
unicode-range only those pictures. Control Pictures for C0 and DEL, the
Private Use Area at U+E000 + code for code page 1252's undefined positions.
Needs python3-fonttools.

usage: web_control_font.py OUT.css   (OUT.css: its @font-face rule, the font in a data: URL)"""
import base64
import io
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "bq-controls"
EM = 1000
ASCENT, DESCENT = 800, 200
ADVANCE = 780
# The box, and its stroke.
BOX = (40, -60, 740, 720)
LINE = 40
# Two digits of seven segments, each in its cell.
CELLS = ((130, 110, 350, 550), (430, 110, 650, 550))
STROKE = 60
SEGMENTS = {  # a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    0x0: "abcdef", 0x1: "bc", 0x2: "abdeg", 0x3: "abcdg", 0x4: "bcfg", 0x5: "acdfg", 0x6: "acdefg",
    0x7: "abc", 0x8: "abcdefg", 0x9: "abcdfg", 0xA: "abcefg", 0xB: "cdefg", 0xC: "adef", 0xD: "bcdeg",
    0xE: "adefg", 0xF: "aefg",
}
# The codes the page shows as pictures: C0 but code 0, which ends a text;
# DEL; the positions code page 1252 leaves undefined.
def undefined(code):
    """Whether code page 1252 leaves the position undefined."""
    try:
        bytes([code]).decode("cp1252")
        return False
    except UnicodeDecodeError:
        return True


CODES = list(range(0x01, 0x20)) + [0x7F] + [code for code in range(0x80, 0x100) if undefined(code)]


def picture(code):
    """The character a code shows as."""
    return 0x2421 if code == 0x7F else 0x2400 + code if code < 0x20 else 0xE000 + code


def rectangle(pen, left, bottom, right, top, clockwise=True):
    points = [(left, bottom), (left, top), (right, top), (right, bottom)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def digit(pen, value, cell):
    left, bottom, right, top = cell
    middle = (bottom + top) // 2
    half = STROKE // 2
    bars = {
        "a": (left, top - STROKE, right, top),
        "g": (left, middle - half, right, middle + half),
        "d": (left, bottom, right, bottom + STROKE),
        "f": (left, middle - half, left + STROKE, top),
        "b": (right - STROKE, middle - half, right, top),
        "e": (left, bottom, left + STROKE, middle + half),
        "c": (right - STROKE, bottom, right, middle + half),
    }
    for segment in SEGMENTS[value]:
        rectangle(pen, *bars[segment])


def glyph(code):
    pen = TTGlyphPen(None)
    left, bottom, right, top = BOX
    rectangle(pen, left, bottom, right, top)
    rectangle(pen, left + LINE, bottom + LINE, right - LINE, top - LINE, clockwise=False)
    digit(pen, code >> 4, CELLS[0])
    digit(pen, code & 0xF, CELLS[1])
    return pen.glyph()


def font():
    names = [".notdef"] + ["c%02X" % code for code in CODES]
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({picture(code): "c%02X" % code for code in CODES})
    empty = TTGlyphPen(None).glyph()
    builder.setupGlyf({".notdef": empty, **{"c%02X" % code: glyph(code) for code in CODES}})
    builder.setupHorizontalMetrics({name: (ADVANCE, 0) for name in names})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    # The same font from the same source: no time in it.
    builder.font["head"].created = builder.font["head"].modified = 0
    builder.font.recalcTimestamp = False
    out = io.BytesIO()
    builder.save(out)
    return out.getvalue()


def ranges():
    """The pictures' characters as CSS ranges."""
    points = sorted(picture(code) for code in CODES)
    spans = []
    for point in points:
        if spans and spans[-1][1] == point - 1:
            spans[-1][1] = point
        else:
            spans.append([point, point])
    return ", ".join("U+%X" % a if a == b else "U+%X-%X" % (a, b) for a, b in spans)


def main(out):
    data = base64.b64encode(font()).decode("ascii")
    with open(out, "w", encoding="ascii") as css:
        css.write('@font-face { font-family: "%s"; src: url(data:font/ttf;base64,%s); unicode-range: %s; }\n'
                  % (FAMILY, data, ranges()))


if __name__ == "__main__":
    main(*sys.argv[1:])
