"""Headless Firefox ESR driven through its own WebDriver BiDi endpoint, which
needs no geckodriver: a fresh profile in a temporary folder, the endpoint on
a free port on 127.0.0.1, spoken to over a WebSocket."""
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import time

from engines import CONTROL, Engine, not_run

try:
    import websocket
except ImportError:
    not_run("python3-websocket is missing (scripts/install-web-deps test installs it)")

FIREFOX = shutil.which("firefox-esr") or shutil.which("firefox")


class Node:
    """An element of the page, as BiDi names it."""

    def __init__(self, shared_id):
        self.shared_id = shared_id


def argument(value):
    if isinstance(value, Node):
        return {"sharedId": value.shared_id}
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    return {"type": "string", "value": value}


def result(value):
    kind = value["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "node":
        return Node(value["sharedId"])
    if kind == "array":
        return [result(each) for each in value.get("value", [])]
    if kind == "object":
        return {key: result(each) for key, each in value.get("value", [])}
    if kind == "number" and isinstance(value["value"], float) and value["value"].is_integer():
        return int(value["value"])
    return value.get("value")


class Firefox(Engine):
    name = "Firefox ESR"

    def __init__(self):
        if not FIREFOX:
            not_run("firefox-esr is missing (scripts/install-web-deps test installs it)")
        self.profile = tempfile.mkdtemp()
        self.ids = itertools.count(1)
        self.events = []
        self.socket = None
        # Its caches go to the profile's folder, not the user's home.
        env = dict(os.environ, HOME=self.profile, MOZ_CRASHREPORTER_DISABLE="1")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
                                         "--remote-debugging-port=0", "--window-size=800,600", "about:blank"],
                                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.socket = websocket.create_connection("ws://127.0.0.1:%d/session" % self.port(), timeout=120,
                                                      suppress_origin=True)
            self.send("session.new", capabilities={})
            # The first tab never gets the focus in headless mode, so the
            # page would see no focus event; a tab opened now does.
            self.context = self.send("browsingContext.create", type="tab", background=False)["context"]
            self.send("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])
        except Exception:
            self.close()
            raise

    def port(self):
        # With port 0 it picks a free one and names it in the profile.
        named = os.path.join(self.profile, "WebDriverBiDiServer.json")
        for _ in range(600):
            if self.process.poll() is not None:
                raise RuntimeError("Firefox ended with %d before its endpoint answered" % self.process.returncode)
            try:
                with open(named) as file:
                    return json.load(file)["ws_port"]
            except (OSError, ValueError, KeyError):
                time.sleep(0.1)
        raise RuntimeError("Firefox named no endpoint in 60 s")

    def send(self, method, **params):
        """One command; the events that come before its answer are kept."""
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == number:
                if message.get("type") == "error":
                    raise RuntimeError("%s: %s: %s" % (method, message["error"], message.get("message", "")))
                return message["result"]

    def take(self, method):
        taken = [each["params"] for each in self.events if each["method"] == method]
        self.events = [each for each in self.events if each["method"] != method]
        return taken

    def open(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def js(self, body, *args):
        answer = self.send("script.callFunction", functionDeclaration="function() {%s}" % body, awaitPromise=False,
                           target={"context": self.context}, arguments=[argument(each) for each in args])
        if answer["type"] == "exception":
            raise RuntimeError("script: " + answer["exceptionDetails"]["text"])
        return result(answer["result"])

    def actions(self, *sources):
        self.send("input.performActions", context=self.context, actions=list(sources))

    def click(self, element, dx=0, dy=0):
        origin = {"type": "element", "element": {"sharedId": element.shared_id}}
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": int(dx), "y": int(dy), "origin": origin},
                                  {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def type(self, element, keys):
        # As classic WebDriver does: focus it, the caret after its text.
        self.js("var e = arguments[0]; if (document.activeElement != e) { e.focus();"
                " if (e.setSelectionRange) e.setSelectionRange(e.value.length, e.value.length); }", element)
        self.keys(keys)

    def keys(self, keys, ctrl=False):
        strokes = [[{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}] for key in keys]
        held = [{"type": "keyDown", "value": CONTROL}] if ctrl else []
        released = [{"type": "keyUp", "value": CONTROL}] if ctrl else []
        self.actions({"type": "key", "id": "keyboard", "actions": held + sum(strokes, []) + released})

    def errors(self):
        self.js("")  # the events sent so far come before its answer
        return [each["text"] for each in self.take("log.entryAdded") if each["level"] == "error"]

    def requests(self):
        self.js("")
        return [each["request"]["url"] for each in self.take("network.beforeRequestSent")]

    def forget(self):
        self.requests()

    def scale(self, factor):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": 800, "height": 600} if factor else None, devicePixelRatio=factor)

    def close(self):
        try:
            if self.socket:
                self.send("browser.close")
                self.socket.close()
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
