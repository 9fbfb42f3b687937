"""The page's fields on long texts against a bare <input>, in one browser
engine (tests/web/engines.py: chromium, webkit or firefox): each action on a
text of 1 and 5 MiB, from its key or click (the event's own time stamp) until
painted (the frame after it, then the task after that); the bare page does the
same on ordinary text of the same length. The texts: ordinary words; words
with a control code in place of each space, as Restar leaves them; control
codes only; the codes 1 to 31, 127 and code page 1252's five undefined
positions in turn.

Actions: paste (Ctrl+V into the empty source), typing one character at its
end, Calcular either way (the bare page's button copies one <input> into
another), Tab into the result (which selects it whole) and copying it.

An action that has not answered in LIMIT seconds (120) is given up: the
browser is started afresh, and the rest of that load is not measured.

usage: web_field_bench.py chromium|webkit|firefox PAGE.html [RUNS [MIB,... [LIMIT]]]"""
import os
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import engines  # noqa: E402
from engines import TAB  # noqa: E402

engine_name, page = sys.argv[1], os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
sizes = [float(each) for each in sys.argv[4].split(",")] if len(sys.argv) > 4 else [1, 5]
limit = float(sys.argv[5]) if len(sys.argv) > 5 else 120
KINDS = ("ordinary", "words and control codes", "control codes")
ACTIONS = ("paste", "typing", "Calcular, Sumar", "Calcular, Restar", "Tab into the result", "copy")
# The order actions() takes them in.
DONE_IN_TURN = ("paste", "typing", "Calcular, Restar", "Calcular, Sumar", "Tab into the result", "copy")

BARE = """<!doctype html><html lang="es"><head><meta charset="utf-8"><title>bare</title></head>
<body><label for="s">Texto</label> <input id="s"> <input id="c" value="3">
<button id="b" onclick="document.getElementById('r').value = document.getElementById('s').value">Calcular</button>
<label for="r">Resultado</label> <input id="r"></body></html>"""

# The elements by their names on either page.
ELEMENTS = """var label = n => Array.from(document.querySelectorAll('label')).find(l => l.textContent == n);
var field = n => document.getElementById(label(n).htmlFor);
window.bq = {source: field('Texto'), result: field('Resultado'),
  count: document.getElementById('c') || field('N\\u00ba posiciones a desplazar'),
  calcular: Array.from(document.querySelectorAll('button')).find(b => b.textContent == 'Calcular'),
  restar: label('Restar'), sumar: label('Sumar')};"""

# The text, made in the page, of the kind asked for.
TEXT = """var length = arguments[0], kind = arguments[1];
var codes = Array.from({length: 31}, (_, i) => 1 + i).concat([0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D])
  .map(code => String.fromCharCode(code));
var unit = kind == 'control codes' ? codes.join('') :
  kind == 'words and control codes' ? codes.map(code => 'Hola' + code + 'mundo').join('') : 'Hola mundo ';
window.bqText = unit.repeat(Math.ceil(length / unit.length)).slice(0, length);"""

# The next copy puts bqText on the clipboard, whatever is selected.
CLIPBOARD = """window.addEventListener('copy', e => { e.clipboardData.setData('text/plain', window.bqText);
  e.preventDefault(); e.stopImmediatePropagation(); }, {capture: true, once: true});"""

# From the next `start` event to painted after the next `end` event.
ARM = """var start = arguments[0], end = arguments[1], began = null;
window.bqTime = null;
// A modifier's own key goes down earlier, by the driver's pace.
document.addEventListener(start, e => { if (began === null && e.key != 'Control') began = e.timeStamp; },
  {capture: true});
document.addEventListener(end, () => requestAnimationFrame(() => setTimeout(() => {
  window.bqTime = performance.now() - began; }, 0)), {capture: true, once: true});"""


class GivenUp(Exception):
    pass


def busy(error):
    """Whether a driver gave up waiting for a page too busy to answer."""
    return type(error).__name__ in ("TimeoutException", "WebSocketTimeoutException", "ReadTimeoutError",
                                    "TimeoutError", "timeout")


def timed(engine, start, end, act):
    engine.js(ARM, start, end)
    deadline = time.monotonic() + limit
    try:
        act()
    except Exception as error:
        if not busy(error):
            raise
    while time.monotonic() < deadline:
        try:
            value = engine.js("return window.bqTime")
        except Exception as error:
            if not busy(error):
                raise
            continue
        if value is not None:
            return value
        time.sleep(0.05)
    raise GivenUp()


def actions(engine, url, length, kind, times):
    """Each action's time, in ms, in order, into times."""
    engine.open(url)
    for _ in range(300):
        if engine.js("return !!document.querySelector('label') && !document.querySelector('.bq-first')"
                     " && !document.documentElement.classList.contains('bq-starting')"):
            break
        time.sleep(0.1)
    engine.js(ELEMENTS)
    engine.js(TEXT, length, kind)
    el = {name: engine.js("return window.bq[arguments[0]]", name)
          for name in ("source", "result", "count", "calcular", "restar", "sumar")}
    engine.js("arguments[0].select()", el["count"])
    engine.js(CLIPBOARD)
    engine.keys("c", ctrl=True)
    engine.js("arguments[0].focus()", el["source"])
    times["paste"] = timed(engine, "keydown", "input", lambda: engine.keys("v", ctrl=True))
    kept = engine.js("return arguments[0].value.length", el["source"])
    if kept != length:
        # WebKitGTK's field keeps less of a long paste.
        print("%s, %s: the field kept %d of %d characters" % (url.rsplit("/", 1)[-1], kind, kept, length),
              file=sys.stderr, flush=True)
    times["typing"] = timed(engine, "keydown", "input", lambda: engine.keys("x"))
    # Restar first: 3 down from code 3 is code 0, which ends the result; Tab
    # and copy then take Sumar's, as long as the source.
    if el["restar"]:
        engine.click(el["restar"])
    times["Calcular, Restar"] = timed(engine, "mousedown", "click", lambda: engine.click(el["calcular"]))
    if el["sumar"]:
        engine.click(el["sumar"])
    times["Calcular, Sumar"] = timed(engine, "mousedown", "click", lambda: engine.click(el["calcular"]))
    engine.js("arguments[0].focus()", el["calcular"])
    times["Tab into the result"] = timed(engine, "keydown", "focusin", lambda: engine.keys(TAB))
    engine.js("arguments[0].select()", el["result"])
    times["copy"] = timed(engine, "keydown", "copy", lambda: engine.keys("c", ctrl=True))


def shown(values):
    """The median; a load given up, or none that got so far, says so."""
    if None in values:
        return "> %.0f s" % limit
    return "%.0f ms" % statistics.median(values) if len(values) == runs else "—"


engine = engines.kind(engine_name)()
if hasattr(engine, "driver"):
    engine.driver.set_script_timeout(limit)
try:
    with tempfile.TemporaryDirectory() as folder:
        bare = os.path.join(folder, "bare.html")
        with open(bare, "w") as out:
            out.write(BARE)
        ours, floor = pathlib.Path(page).as_uri(), pathlib.Path(bare).as_uri()
        print("%s: every action until painted, median of %d; the floor is the bare <input> on ordinary text"
              % (engine.name, runs))
        print()
        print("| text | action | brenvik-quilmera.html | bare <input> | ratio |")
        print("|---|---|---|---|---|")
        for mib in sizes:
            length = int(mib * (1 << 20))
            figures = {}
            for run in range(runs):
                # Alternate which goes first.
                order = [("floor", floor, "ordinary")] + [(kind, ours, kind) for kind in KINDS]
                for kind, url, text in (order if run % 2 == 0 else order[::-1]):
                    times = {}
                    try:
                        actions(engine, url, length, text, times)
                    except Exception as error:
                        if not isinstance(error, GivenUp) and not busy(error):
                            raise
                        # A page that freezes the browser: the next load needs a fresh one.
                        times[next(name for name in DONE_IN_TURN if name not in times)] = None
                        engine.close()
                        engine = engines.kind(engine_name)()
                        if hasattr(engine, "driver"):
                            engine.driver.set_script_timeout(limit)
                    for name, value in times.items():
                        figures.setdefault((kind, name), []).append(value)
            for kind in KINDS:
                for name in ACTIONS:
                    values, base = figures.get((kind, name), []), figures.get(("floor", name), [])
                    measured = len(values) == len(base) == runs and None not in values + base
                    ratio = "%.2f" % (statistics.median(values) / statistics.median(base)) if measured else "—"
                    print("| %g MiB of %s | %s | %s | %s | %s |" % (mib, kind, name, shown(values), shown(base),
                                                                    ratio), flush=True)
finally:
    engine.close()
