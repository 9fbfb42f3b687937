"""One font of letters and pictures, for bench/web_input_runs.py: Liberation
Sans (Debian's fonts-liberation: GPL 2 with a font exception) cut to code
page 1252, with web_control_font.py's pictures added, as "bq-controls".
Needs python3-fonttools.

usage: web_merged_font.py OUT.css"""
import base64, io, os, sys
from fontTools.ttLib import TTFont
from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.transformPen import TransformPen
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_control_font as cf  # noqa: E402

font = TTFont("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")
chars = [ord(bytes([b]).decode("cp1252")) for b in range(0x20, 0x100) if b not in cf.CODES]
options = subset.Options(); options.layout_features = ["*"]; options.name_IDs = ["*"]; options.notdef_outline = True
sub = subset.Subsetter(options); sub.populate(unicodes=chars); sub.subset(font)
scale = font["head"].unitsPerEm / cf.EM
order = font.getGlyphOrder()
cmap = {}
for code in cf.CODES:
    name = "pic%02X" % code
    pen = TTGlyphPen(None)
    tp = TransformPen(pen, (scale, 0, 0, scale, 0, 0))
    left, bottom, right, top = cf.BOX
    cf.rectangle(tp, left, bottom, right, top)
    cf.rectangle(tp, left + cf.LINE, bottom + cf.LINE, right - cf.LINE, top - cf.LINE, clockwise=False)
    cf.digit(tp, code >> 4, cf.CELLS[0]); cf.digit(tp, code & 0xF, cf.CELLS[1])
    font["glyf"][name] = pen.glyph()
    font["hmtx"][name] = (int(cf.ADVANCE * scale), 0)

    cmap[cf.picture(code)] = name
order = list(font["glyf"].glyphOrder); font.setGlyphOrder(order); font["glyf"].glyphOrder = order
for tag in ("hdmx", "LTSH", "VDMX", "kern"):
    if tag in font: del font[tag]
for table in font["cmap"].tables:
    if table.isUnicode():
        table.cmap.update(cmap)
font["maxp"].numGlyphs = len(order)
out = io.BytesIO(); font.save(out)
data = base64.b64encode(out.getvalue()).decode()
open(sys.argv[1], "w").write('@font-face { font-family: "bq-controls"; src: url(data:font/ttf;base64,%s); }\n' % data)
print(len(out.getvalue()), "bytes")
