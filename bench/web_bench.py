"""The web version against a bare page, each load in a fresh headless
Chromium (Debian's), driven through its DevTools protocol as a user would
from the moment the page can be seen: a tap on the source field and a key,
then a tap on Calcular. Measured from the navigation's start: the first
paint (first contentful paint), the typed key in the source field (its input
event), and Calcular's result painted (the frame after it is in the result
field, then a task). The bare page: a label, two <input>s and a button that
copies one into the other. Profiles: a desktop window, and a phone (360×740
at 3×, touch, the CPU throttled 4×); each page from disk and over http from
a local server with the cache off. Also the HTML file's size, alone and with
what a server offers beside it to install the page.

Each figure is the median of RUNS loads, its range beside it. With BEFORE
(another build's page), its loads take turns with PAGE's and the bare
page's, and a second table gives its figures: the two builds compared on the
machine as it is at the same moments.

usage: web_bench.py PAGE.html [RUNS [BEFORE.html]]"""
import functools
import http.server
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

page = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
before = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None

BARE = """<!doctype html><html lang="es"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Brenvik Quilmera</title></head>
<body><label for="s">Texto</label> <input id="s"> <input id="r">
<button type="button" onclick="document.getElementById('r').value = document.getElementById('s').value">Calcular</button>
</body></html>"""

# In each page before its own scripts: when a key first reaches the source
# field, and when a text in the result field was first painted.
WATCH = """
window.bqb = {};
var field = function(name) {
  var label = Array.from(document.querySelectorAll('label')).find(l => l.textContent == name);
  return label && document.getElementById(label.htmlFor);
};
addEventListener('input', function(event) {
  if (!bqb.key && event.target == field('Texto'))
    bqb.key = performance.now();
}, true);
var watch = function() {
  var result = field('Resultado') || document.getElementById('r');
  if (result && result.value && !bqb.result) {
    bqb.result = 0;
    requestAnimationFrame(function() { setTimeout(function() { bqb.result = performance.now(); }, 0); });
  }
  if (!bqb.result)
    requestAnimationFrame(watch);
};
requestAnimationFrame(watch);"""

# The centre of the source field or the Calcular button, once shown.
WHERE = """(function(name) {
  var label = Array.from(document.querySelectorAll('label')).find(l => l.textContent == 'Texto');
  var target = name == 'Texto' ? label && document.getElementById(label.htmlFor) :
    Array.from(document.querySelectorAll('button')).find(b => b.textContent == name);
  var box = target && target.getBoundingClientRect();
  return box && box.width ? [box.left + box.width / 2, box.top + box.height / 2] : null;
})(%s)"""


class Chromium:
    """A fresh headless Chromium, its profile removed after, spoken to over
    its DevTools protocol on a port of its own on 127.0.0.1."""

    def __init__(self):
        self.profile = tempfile.mkdtemp()
        self.process = subprocess.Popen(
            [shutil.which("chromium"), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + self.profile, "--remote-debugging-port=0", "--window-size=800,600", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = None
        for _ in range(300):
            try:
                with open(os.path.join(self.profile, "DevToolsActivePort")) as named:
                    port = int(named.readline())
                break
            except (OSError, ValueError):
                time.sleep(0.05)
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        url = next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"]
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.ids = 0

    def send(self, method, **params):
        self.ids += 1
        self.socket.send(json.dumps({"id": self.ids, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.ids:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]

    def js(self, expression):
        answer = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        return answer["result"].get("value")

    def tap(self, x, y, touch):
        if touch:
            for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
                self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        else:
            for kind in ("mousePressed", "mouseReleased"):
                self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def load(url, phone, served):
    """One load in a fresh browser: first paint, key, result, in ms."""
    browser = Chromium()
    try:
        if phone:
            browser.send("Emulation.setDeviceMetricsOverride", width=360, height=740, deviceScaleFactor=3, mobile=True)
            browser.send("Emulation.setTouchEmulationEnabled", enabled=True)
            browser.send("Emulation.setCPUThrottlingRate", rate=4)
        if served:
            browser.send("Network.enable")
            browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Page.enable")
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        browser.send("Page.navigate", url=url)
        # As soon as the field shows: a tap on it and a key, again until the
        # key has reached it; then Calcular.
        while not browser.js("window.bqb && bqb.key"):
            place = browser.js(WHERE % "'Texto'")
            if place:
                browser.tap(*place, phone)
                browser.send("Input.dispatchKeyEvent", type="keyDown", key="a", text="a")
                browser.send("Input.dispatchKeyEvent", type="keyUp", key="a")
        place = browser.js(WHERE % "'Calcular'")
        browser.tap(*place, phone)
        for _ in range(2000):
            if browser.js("bqb.result"):
                break
            time.sleep(0.005)
        return browser.js("[performance.getEntriesByName('first-contentful-paint').map(e => e.startTime)[0], "
                          "bqb.key, bqb.result]")
    finally:
        browser.close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "bare.html"), "w") as out:
        out.write(BARE)
    shutil.copy(page, os.path.join(folder, "page.html"))
    names = ["bare", "page"]
    if before:
        shutil.copy(before, os.path.join(folder, "before.html"))
        names.append("before")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sources = {False: pathlib.Path(folder).as_uri() + "/", True: "http://127.0.0.1:%d/" % server.server_port}
    figures = {}
    for run in range(runs):
        for phone in (True, False):
            for served in (False, True):
                # Alternate which page goes first.
                for name in (names[::-1] if run % 2 else names):
                    figures.setdefault((phone, served, name), []).append(
                        load(sources[served] + name + ".html", phone, served))
    server.shutdown()

goals = ("≤ 1.5", "≤ 1.2", "≤ 1.3")
measures = ("first paint", "typed key in the source field", "Calcular's result painted")
for name in names[1:]:
    print("| profile | from | measure | %s | bare page | ratio | goal |" % (
        "brenvik-quilmera.html" if name == "page" else "before: " + os.path.basename(before)))
    print("|---|---|---|---|---|---|---|")
    for phone in (True, False):
        for served in (False, True):
            for i, measure in enumerate(measures):
                # A load that never got so far (a lost frame, a browser that
                # gave up) has no figure here.
                ours = [each[i] for each in figures[(phone, served, name)] if each and each[i]]
                bare = [each[i] for each in figures[(phone, served, "bare")] if each and each[i]]
                print("| %s | %s | %s | %.0f ms (%.0f–%.0f) | %.0f ms (%.0f–%.0f) | %.2f | %s |" % (
                    "phone" if phone else "desktop", "http" if served else "disk", measure,
                    statistics.median(ours), min(ours), max(ours), statistics.median(bare), min(bare), max(bare),
                    statistics.median(ours) / statistics.median(bare), goals[i]))
    print()

size = os.path.getsize(page)
site = os.path.dirname(page)
with open(os.path.join(site, "brenvik-quilmera.webmanifest")) as manifest:
    beside = ["brenvik-quilmera.webmanifest", "brenvik-quilmera-worker.js"] + [
        icon["src"] for icon in json.load(manifest)["icons"]]
served = size + sum(os.path.getsize(os.path.join(site, name)) for name in beside)
print("| file | size | goal |")
print("|---|---|---|")
print("| brenvik-quilmera.html | %d KiB | |" % round(size / 1024))
print("| with its manifest, worker and icons | %d KiB | ≤ 400 KiB |" % round(served / 1024))
