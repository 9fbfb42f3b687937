"""A bare <input> given a long text at once, in one browser engine
(tests/web/engines.py: chromium, webkit or firefox), from setting its value
until painted (the frame after it, then the task after that): ordinary
words, the same words as Restar leaves them (each space code 0x1D), and that
text with the code shown as its Control Picture (U+241D), in the page's
fonts and in one font that holds letters and pictures alike (FreeSans, from
fonts-freefont-ttf). What makes Chromium slow is how often the font changes
along the text: a run of control codes, or of pictures from a font of their
own, between every two words.

FONT.css, an @font-face rule for a family "bq-controls" (a font with the
pictures alone, or one with code page 1252's letters too), adds rows with
that font first in the list.

usage: web_input_runs.py chromium|webkit|firefox [LENGTH [RUNS [FONT.css]]]"""
import os
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import engines  # noqa: E402

engine_name = sys.argv[1]
length = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
font = pathlib.Path(sys.argv[4]).read_text() if len(sys.argv) > 4 else ""
LIMIT = 600

# The page's fields' families, the pictures' font first where there is one.
PAGE_FONTS = '"MS Sans Serif", "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans", sans-serif'
SETUPS = [("the page's fonts", PAGE_FONTS), ("FreeSans alone", "FreeSans")]
if font:
    SETUPS.append(("FONT.css, then the page's fonts", '"bq-controls", ' + PAGE_FONTS))
TEXTS = [("ordinary words", ""), ("words and code 0x1D", "\\x1d"), ("words and U+241D", "\\u241d")]

SET = """var spaces = arguments[0], family = arguments[1], length = arguments[2];
var text = 'Hola mundo '.repeat(Math.ceil(length / 11)).slice(0, length);
if (spaces)
  text = text.split(' ').join(spaces);
var field = document.getElementById('f');
field.style.fontFamily = family;
window.bqTime = null;
setTimeout(() => {
  var began = performance.now();
  field.value = text;
  field.focus();
  field.setSelectionRange(length, length);
  requestAnimationFrame(() => setTimeout(() => { window.bqTime = performance.now() - began; }, 0));
}, 0);"""


def timed(engine, url, spaces, family):
    engine.open(url)
    # A font in a data: URL loads in its own time: wait for it.
    engine.js("return document.fonts.load('12px bq-controls', '\\u241d').then(() => true)")
    engine.js(SET, spaces.encode().decode("unicode_escape"), family, length)
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        try:
            value = engine.js("return window.bqTime")
        except Exception as error:
            # The driver gave up waiting for a page still busy.
            if "Timeout" not in type(error).__name__:
                raise
            continue
        if value is not None:
            return value
        time.sleep(0.05)
    raise RuntimeError("no answer in %d s" % LIMIT)


engine = engines.kind(engine_name)()
if hasattr(engine, "driver"):
    engine.driver.set_script_timeout(5)
try:
    with tempfile.TemporaryDirectory() as folder:
        page = pathlib.Path(folder, "input.html")
        page.write_text('<!doctype html><html><head><meta charset="utf-8"><style>%s</style></head>'
                        '<body><input id="f"></body></html>' % font)
        print("%s: a bare <input> given %d characters until painted, median of %d" % (engine.name, length, runs))
        print()
        print("| text | fonts | time |")
        print("|---|---|---|")
        for text, spaces in TEXTS:
            for setup, family in SETUPS:
                times = [timed(engine, page.as_uri(), spaces, family) for _ in range(runs)]
                print("| %s | %s | %.0f ms |" % (text, setup, statistics.median(times)), flush=True)
finally:
    engine.close()
