"""The web version driven as a user drives it, in one browser engine
(engines.py: Chromium, WebKitGTK or Firefox ESR), opened from disk
(file://) and from a local web server.

usage: page_test.py chromium|webkit|firefox PAGE.html VERSION
Ends with 77 when the engine, its driver or what drives it is missing."""
import functools
import http.server
import os
import pathlib
import sys
import threading
import time
import unittest

import engines
from engines import ENTER, ESCAPE, TAB

ENGINE = engines.kind(sys.argv[1])
PAGE = os.path.abspath(sys.argv[2])
VERSION = sys.argv[3]

# The fields, by the labels that name them.
SOURCE = "Texto"
COUNT = "N\u00ba posiciones a desplazar"
RESULT = "Resultado"
# In the program's form, not the one the page draws while the program starts.
FOCUS_IN_SOURCE = ("var label = Array.from(document.querySelectorAll('label')).find(l => l.textContent == 'Texto');"
                   " return !document.querySelector('.bq-early') && !!label"
                   " && document.activeElement.id == label.htmlFor")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server(threading.Thread):
    """A static web server on 127.0.0.1 for the page's folder."""

    def __init__(self):
        super().__init__(daemon=True)
        handler = functools.partial(QuietHandler, directory=os.path.dirname(PAGE))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)

    def run(self):
        self.httpd.serve_forever()

    def url(self):
        return "http://127.0.0.1:%d/%s" % (self.httpd.server_port, os.path.basename(PAGE))


class PageTest:
    """The cases, for each way the page is opened (url())."""

    @classmethod
    def setUpClass(cls):
        cls.engine = ENGINE()

    @classmethod
    def tearDownClass(cls):
        cls.engine.close()

    def setUp(self):
        self.engine.open(self.url())
        self.wait(FOCUS_IN_SOURCE)
        self.engine.forget()  # what loading asked for

    def tearDown(self):
        if "console" not in self.engine.cannot:
            self.assertEqual(self.engine.errors(), [])
        if "requests" not in self.engine.cannot:
            self.assertEqual([url for url in self.engine.requests()
                              if not url.startswith("data:") and url not in self.own_files()], [])

    def own_files(self):
        """What the page may ask its server for: what installs it (install_test.py)."""
        return []

    def needs(self, check):
        if check in self.engine.cannot:
            self.skipTest(self.engine.cannot[check])

    def wait(self, script, *args):
        for _ in range(100):
            try:
                if self.js(script, *args):
                    return
            except self.engine.unloaded:
                pass  # asked of the page a followed link is leaving
            time.sleep(0.1)
        self.fail("still false after 10 s: " + script)

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def element(self, selector, within=None):
        found = self.js("return (arguments[1] || document).querySelector(arguments[0])", selector, within)
        self.assertIsNotNone(found, selector)
        return found

    def field(self, label):
        found = self.js("var name = Array.from(document.querySelectorAll('label')).find(l => l.textContent == arguments[0]);"
                        " return name && document.getElementById(name.htmlFor)", label)
        self.assertIsNotNone(found, label)
        return found

    def value(self, label):
        return self.js("return arguments[0].value", self.field(label))

    def button(self, caption):
        return self.captioned("button", caption)

    def captioned(self, tag, caption):
        found = self.js("return Array.from(document.querySelectorAll(arguments[0]))"
                        ".find(e => e.textContent.trim().replace(/\\s+/g, ' ') == arguments[1])", tag, caption)
        self.assertIsNotNone(found, caption)
        return found

    def text(self, element):
        return self.js("return arguments[0].innerText", element)

    def click(self, element):
        self.engine.click(element)

    def type(self, label, keys):
        self.engine.type(self.field(label), keys)

    def focused(self):
        return self.js("var e = document.activeElement; return e.tagName == 'BUTTON' ? e.textContent : e.id")

    def calculate(self, source, count, add=True):
        self.js("arguments[0].value = ''; arguments[1].value = ''", self.field(SOURCE), self.field(COUNT))
        self.type(SOURCE, source)
        self.type(COUNT, count)
        self.click(self.captioned("label", "Sumar" if add else "Restar"))
        self.click(self.button("Calcular"))
        return self.value(RESULT)

    def test_page(self):
        self.assertEqual(self.js("return document.title"), "Brenvik Quilmera " + VERSION)
        self.assertEqual(self.js("return document.querySelector('.bq-title h1').textContent"),
                         "Brenvik Quilmera " + VERSION)
        # Each field is named by its label, for screen readers too.
        names = self.js("return Array.from(document.querySelectorAll('input[type=text]'),"
                        " e => e.labels[0].textContent)")
        self.assertEqual(sorted(names), ["N\u00ba posiciones a desplazar", "Resultado", "Texto"])
        # Only its own scripts run, and it keeps nothing in the browser.
        policy = self.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertRegex(policy, r"script-src ('sha256-[A-Za-z0-9+/]{43}=' )+'wasm-unsafe-eval';")
        self.assertEqual(self.js("return [document.cookie, localStorage.length, sessionStorage.length]"), ["", 0, 0])
        # The form keeps its designed size at this density.
        size = self.js("var r = document.querySelector('.bq-client').getBoundingClientRect();"
                       " return [r.width * devicePixelRatio, r.height * devicePixelRatio]")
        self.assertEqual([round(x) for x in size], [402, 142])

    def test_density(self):
        # At twice the density (a zoom, another screen) the form is laid out
        # for it: twice as large give or take the font's rounding, in shape.
        self.needs("scale")
        size = ("var r = document.querySelector('.bq-client').getBoundingClientRect();"
                " return [r.width * devicePixelRatio, r.height * devicePixelRatio]")
        self.engine.scale(2)
        try:
            self.wait("return (%s)[0] > 1.5 * 402" % ("(function() {%s})()" % size))
            width, height = self.js(size)
            self.assertTrue(1.8 <= width / 402 <= 2.2, width)
            self.assertAlmostEqual(width / 402, height / 142, delta=0.05)
            self.assertEqual(self.js("return devicePixelRatio"), 2)
        finally:
            self.engine.scale(None)

    def test_shifts(self):
        cases = [("Hola", "3", True, "Krod"),
                 ("\u00f1\u00ed\u20ac", "3", True, "\u00f4\u00f0\u0192"),
                 ("\u00f4\u00f0\u0192", "3", False, "\u00f1\u00ed\u20ac"),
                 ("", "abc", True, "")]  # an empty text needs no count
        for source, count, add, expected in cases:
            with self.subTest(source=source, count=count):
                self.assertEqual(self.calculate(source, count, add), expected)

    def test_outside_the_code_page(self):
        # The symbols a field shows line breaks as are no line breaks when typed.
        self.type(SOURCE, "a\u2713\u240ab")
        self.assertEqual(self.value(SOURCE), "a??b")
        self.click(self.button("Calcular"))
        self.assertEqual(self.value(RESULT), "dBBe")

    def test_long_paste(self):
        self.click(self.field(SOURCE))
        self.js("document.execCommand('insertText', false, 'a'.repeat(120000))")
        self.click(self.button("Calcular"))
        self.assertEqual(self.value(RESULT), "d" * 120000)

    def control_keys(self, label, keys):
        self.click(self.field(label))
        self.engine.keys(keys, ctrl=True)

    def test_line_breaks_copied_and_pasted_back(self):
        # "a" and "d" 87 down are a line feed and a carriage return: the result
        # shows them as symbols, the clipboard carries the codes both ways, and
        # the text pasted back gives the source again.
        self.assertEqual(self.calculate("adb", "87", add=False), "\u240a\u240d\x0b")
        # What the page put on the clipboard as plain text, for other programs.
        self.js("['copy', 'cut'].forEach(type => document.addEventListener(type,"
                " e => window.copied = e.clipboardData.getData('text/plain')))")
        self.control_keys(RESULT, "ac")
        self.assertEqual(self.js("return window.copied"), "\n\r\x0b")
        self.control_keys(SOURCE, "av")
        self.assertEqual(self.value(SOURCE), "\u240a\u240d\x0b")
        self.js("window.copied = null")
        self.control_keys(SOURCE, "ax")
        self.assertEqual(self.js("return window.copied"), "\n\r\x0b")
        self.assertEqual(self.value(SOURCE), "")
        self.control_keys(SOURCE, "v")
        self.assertEqual(self.value(SOURCE), "\u240a\u240d\x0b")
        self.js("arguments[0].value = ''", self.field(COUNT))
        self.type(COUNT, "87")
        self.click(self.captioned("label", "Sumar"))
        self.click(self.button("Calcular"))
        self.assertEqual(self.value(RESULT), "adb")

    def put_on_clipboard(self, text):
        """Plain text alone, as another program puts it on the clipboard."""
        self.js("var text = arguments[0]; document.addEventListener('copy', e => {"
                " e.clipboardData.setData('text/plain', text); e.preventDefault(); }, {once: true});"
                " window.addEventListener('paste', e => window.pasted = e.clipboardData.getData('text/plain'),"
                " {capture: true})", text)
        self.control_keys(COUNT, "ac")

    def test_plain_text_pasted(self):
        # Its line feed shown as the symbol, the symbol itself outside the
        # code page.
        self.put_on_clipboard("x\ny\u240az")
        self.control_keys(SOURCE, "av")
        self.assertEqual(self.value(SOURCE), "x\u240ay?z")

    def test_what_arrives_is_kept_as_an_edit_undo_takes_back(self):
        # A code 0 ends what is pasted, a character outside the code page
        # becomes "?", a line feed shows as its symbol: the field shows what
        # Calcular reads. The field keeps its history: a second arrival
        # is one step that Ctrl+Z takes back.
        cases = [("paste", "x\0zz", "x", "de{"),
                 ("paste", "x\u0151\U0001F600\ny", "x??\u240ay", "de{BB\u240d|"),
                 ("type", "\u0151", "?", "deB")]
        for way, arriving, kept, shifted in cases:
            with self.subTest(arriving=arriving):
                def arrive():
                    # A click leaves the caret at the end, where a focus
                    # from elsewhere would select the whole text.
                    if way == "paste":
                        self.control_keys(SOURCE, "v")
                    else:
                        self.click(self.field(SOURCE))
                        self.engine.keys(arriving)
                self.js("arguments[0].value = ''", self.field(SOURCE))
                if way == "paste":
                    self.put_on_clipboard(arriving)
                self.type(SOURCE, "ab")
                arrive()
                if way == "paste" and self.js("return window.pasted") != arriving:
                    self.skipTest("the clipboard gave %r" % self.js("return window.pasted"))
                self.assertEqual(self.value(SOURCE), "ab" + kept)
                self.click(self.button("Calcular"))
                self.assertEqual(self.value(RESULT), shifted)
                arrive()
                self.assertEqual(self.value(SOURCE), "ab" + kept * 2)
                if "undo" not in self.engine.cannot:
                    self.control_keys(SOURCE, "z")
                    self.assertEqual(self.value(SOURCE), "ab" + kept)

    def test_restar_on_a_million_characters(self):
        # Every space becomes code 0x1D: the page answers within seconds.
        self.needs("long runs of control codes")
        source = ("Hola mundo " * 100000)[:1000000]
        self.click(self.field(SOURCE))
        self.js("document.execCommand('insertText', false, arguments[0])", source)
        self.click(self.captioned("label", "Restar"))
        started = time.monotonic()
        self.click(self.button("Calcular"))
        # Its width asked for: the field laid out with its text.
        shown = self.js("var e = arguments[0]; return e.scrollWidth > e.clientWidth && e.value", self.field(RESULT))
        self.assertLess(time.monotonic() - started, 30)
        self.assertEqual(shown, "".join(chr(ord(c) - 3) for c in source))

    def test_error_box(self):
        self.calculate("Hola", "abc")
        box = self.element("dialog[open]")
        self.assertEqual(self.js("return arguments[0].getAttribute('role')", box), "alertdialog")
        self.assertEqual(self.text(self.element("h2", box)), "Brenvik Quilmera")
        self.assertEqual(self.text(self.element("p", box)), "'abc' no es un valor entero v\u00e1lido.")
        self.assertEqual(self.focused(), "Aceptar")
        # The focus stays on Aceptar, whatever Tab or a click in the box does.
        self.engine.keys(TAB)
        self.click(self.element("p", box))
        height = self.js("return arguments[0].getBoundingClientRect().height", box)
        self.engine.click(box, 0, -int(height) // 2 - 20)
        self.assertEqual(self.focused(), "Aceptar")
        self.engine.keys(ENTER)
        # The dialog's close event comes as a task of its own.
        self.wait("return document.querySelectorAll('dialog').length == 0")
        self.assertEqual(self.focused(), "Calcular")
        self.assertEqual(self.value(RESULT), "")

    def test_keys(self):
        # The tab order, one stop for the radio buttons; a field entered by
        # Tab has its whole text selected.
        self.engine.keys(TAB)
        self.assertEqual(self.focused(), self.js("return arguments[0].id", self.field(COUNT)))
        self.assertEqual(self.js("var e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 1])
        stops = []
        for _ in range(4):
            self.engine.keys(TAB)
            stops.append(self.js("var e = document.activeElement; return e.type == 'radio' ? 'radio' :"
                                 " e.labels.length && e.labels[0].textContent == 'Resultado' ? 'result' : e.textContent"))
        self.assertEqual(stops, ["radio", "Calcular", "result", "Cerrar"])
        # Enter in a field presses nothing; on a focused button it presses it.
        self.type(SOURCE, "Hola" + ENTER)
        self.assertEqual(self.value(RESULT), "")
        self.engine.type(self.button("Calcular"), ENTER)
        self.assertEqual(self.value(RESULT), "Krod")

    def test_close(self):
        # Esc presses Cerrar wherever the focus is; Cerrar's click does too.
        for close in (lambda: self.type(COUNT, ESCAPE), lambda: self.click(self.button("Cerrar"))):
            with self.subTest(close=close):
                close()
                self.assertFalse(self.js("return arguments[0].checkVisibility()", self.element(".bq-form")))
                ended = self.element(".bq-ended")
                self.assertIn("El programa ha terminado", self.text(ended))
                self.click(self.element("a", ended))
                self.wait(FOCUS_IN_SOURCE)
                self.engine.forget()  # the page loaded again


class FromDisk(PageTest, unittest.TestCase):
    def url(self):
        return pathlib.Path(PAGE).as_uri()


class FromServer(PageTest, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.server.start()
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.httpd.shutdown()

    def url(self):
        return self.server.url()

    def own_files(self):
        return [self.server.url().rsplit("/", 1)[0] + "/" + name for name in
                ("brenvik-quilmera.webmanifest", "brenvik-quilmera-worker.js", "brenvik-quilmera-192.png",
                 "brenvik-quilmera-512.png", "brenvik-quilmera-maskable.png")]


if __name__ == "__main__":
    for check, reason in ENGINE.cannot.items():
        print("%s: %s not checked: %s" % (ENGINE.name, check, reason))
    unittest.main(argv=sys.argv[:1], verbosity=2)
