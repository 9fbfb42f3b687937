"""The web version against its floors, side by side in one headless Chromium:
page load until the form is painted (first contentful paint) against a bare
page showing one label, on a desktop window and on a phone profile (360×740
at 3×, touch, the CPU throttled 4×), and on the phone until the program's own
form has taken the place of the one the page draws while it starts;
"Calcular" on a 1 MiB source until painted against setting a 1 MiB <input>
value; and the HTML file's size, alone and with what a server offers beside
it to install the page (its manifest, worker and icons).

usage: web_bench.py PAGE.html [RUNS]"""
import json
import os
import pathlib
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Browser  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

page = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15

BARE = """<!doctype html><html lang="es"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Brenvik Quilmera</title></head>
<body><label for="s">Texto</label> <input id="s"> <input id="f"></body></html>"""

# Until the change is painted: the frame after it, then the task after that.
PAINTED = """var done = arguments[arguments.length - 1];
var start = performance.now();
(%s)();
requestAnimationFrame(function() { setTimeout(function() { done(performance.now() - start); }, 0); });"""
CALCULAR = PAINTED % """function() {
  var source = Array.from(document.querySelectorAll('label')).find(l => l.textContent == 'Texto').control;
  Array.from(document.querySelectorAll('button')).find(b => b.textContent == 'Calcular').click();
}"""
SET_VALUE = PAINTED % "function() { document.getElementById('f').value = window.text; }"
FILL = """var text = 'a'.repeat(1 << 20);
var label = Array.from(document.querySelectorAll('label')).find(l => l.textContent == 'Texto');
(label.control || document.getElementById(label.htmlFor)).value = text;
window.text = text;"""


def first_paint(browser, url):
    # From a blank page each time: the page before (a 1 MiB text, another
    # profile) is torn down first, not in the time of the next load.
    browser.get("about:blank")
    browser.execute_async_script("requestAnimationFrame(() => setTimeout(arguments[0], 100))")
    browser.get(url)
    WebDriverWait(browser, 10).until(lambda b: b.execute_script(
        "return performance.getEntriesByName('first-contentful-paint').length"))
    return browser.execute_script("return performance.getEntriesByName('first-contentful-paint')[0].startTime")


def phone(browser, on):
    """A phone's screen and touch, and a CPU 4× slower, or the desktop again."""
    if on:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                 {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
    else:
        browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": on})
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4 if on else 1})


def on_phone(browser, url):
    phone(browser, True)
    try:
        return first_paint(browser, url)
    finally:
        phone(browser, False)


# When the program's own form is painted, in the place of the form the page
# draws until the program has started.
STARTED = """new MutationObserver(function(changes, observer) {
  if (document.querySelector('.bq-form:not(.bq-first):not([hidden])')) {
    observer.disconnect();
    requestAnimationFrame(function() { setTimeout(function() { window.bqStarted = performance.now(); }, 0); });
  }
}).observe(document, {childList: true, subtree: true, attributes: true});"""


def started_on_phone(browser, url):
    script = browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": STARTED})["identifier"]
    try:
        on_phone(browser, url)
        WebDriverWait(browser, 10).until(lambda b: b.execute_script("return window.bqStarted"))
        return browser.execute_script("return window.bqStarted")
    finally:
        browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})


def action(browser, url, script):
    browser.get(url)
    # The program's form, not the one the page draws while the program starts.
    WebDriverWait(browser, 10).until(lambda b: b.execute_script(
        "return document.querySelector('label') != null && !document.querySelector('.bq-first')"))
    browser.execute_script(FILL)
    return browser.execute_async_script(script)


with tempfile.TemporaryDirectory() as folder, Browser() as browser:
    bare = os.path.join(folder, "bare.html")
    with open(bare, "w") as out:
        out.write(BARE)
    ours, floor = pathlib.Path(page).as_uri(), pathlib.Path(bare).as_uri()
    loads, bare_loads, calcular, set_value, phone_loads, bare_phone_loads, started = [], [], [], [], [], [], []
    for run in range(runs):
        # Alternate which goes first.
        pairs = [(loads, lambda: first_paint(browser, ours)), (bare_loads, lambda: first_paint(browser, floor)),
                 (calcular, lambda: action(browser, ours, CALCULAR)),
                 (set_value, lambda: action(browser, floor, SET_VALUE)),
                 (phone_loads, lambda: on_phone(browser, ours)), (bare_phone_loads, lambda: on_phone(browser, floor))]
        if run % 2:
            pairs = [pairs[1], pairs[0], pairs[3], pairs[2], pairs[5], pairs[4]]
        pairs.append((started, lambda: started_on_phone(browser, ours)))
        for figures, measure in pairs:
            figures.append(measure())

size = os.path.getsize(page)
site = os.path.dirname(page)
with open(os.path.join(site, "brenvik-quilmera.webmanifest")) as manifest:
    beside = ["brenvik-quilmera.webmanifest", "brenvik-quilmera-worker.js"] + [
        icon["src"] for icon in json.load(manifest)["icons"]]
served = size + sum(os.path.getsize(os.path.join(site, name)) for name in beside)
rows = [("page load until the form is painted", statistics.median(loads), statistics.median(bare_loads), "1.5"),
        ("page load on a phone (360×740, CPU 4× slower)", statistics.median(phone_loads),
         statistics.median(bare_phone_loads), "1.5"),
        ("… until the program's own form is painted in its place", statistics.median(started),
         statistics.median(bare_phone_loads), None),
        ("Calcular on 1 MiB until painted", statistics.median(calcular), statistics.median(set_value), "1.3")]
print("| measure | brenvik-quilmera.html | floor | ratio | goal |")
print("|---|---|---|---|---|")
for name, value, base, goal in rows:
    print("| %s | %.1f ms | %.1f ms | %.2f | %s |" % (name, value, base, value / base, "≤ " + goal if goal else ""))
print("| HTML file size | %d KiB | | | |" % round(size / 1024))
print("| with its manifest, worker and icons | %d KiB | | | ≤ 400 KiB |" % round(served / 1024))
