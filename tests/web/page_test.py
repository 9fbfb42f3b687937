"""The web version driven as a user drives it, in headless Chromium, opened
from disk (file://) and from a local web server.

usage: page_test.py PAGE.html VERSION
Ends with 77 when Chromium, its driver or Selenium is missing."""
import functools
import http.server
import json
import os
import pathlib
import sys
import threading
import unittest

from chromium import Browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1])
VERSION = sys.argv[2]

# The fields, by the labels that name them.
SOURCE = "Texto"
COUNT = "N\u00ba posiciones a desplazar"
RESULT = "Resultado"
FOCUS_IN_SOURCE = ("var label = Array.from(document.querySelectorAll('label')).find(l => l.textContent == 'Texto');"
                   " return !!label && document.activeElement.id == label.htmlFor")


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
        cls.chromium = Browser()
        cls.browser = cls.chromium.driver

    @classmethod
    def tearDownClass(cls):
        cls.chromium.close()

    def setUp(self):
        self.browser.get(self.url())
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(FOCUS_IN_SOURCE))
        self.browser.get_log("performance")  # what loading asked for

    def tearDown(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        requests = [json.loads(entry["message"])["message"] for entry in self.browser.get_log("performance")]
        requests = [each["params"]["request"]["url"] for each in requests
                    if each["method"] == "Network.requestWillBeSent"]
        self.assertEqual([url for url in requests if not url.startswith("data:") and url not in self.own_files()], [])

    def own_files(self):
        """What the page may ask its server for: what installs it (install_test.py)."""
        return []

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def element(self, selector):
        return self.browser.find_element(By.CSS_SELECTOR, selector)

    def field(self, label):
        name = self.browser.find_element(By.XPATH, "//label[.='%s']" % label)
        return self.browser.find_element(By.ID, name.get_attribute("for"))

    def value(self, label):
        return self.field(label).get_property("value")

    def button(self, caption):
        return self.browser.find_element(By.XPATH, "//button[normalize-space()='%s']" % caption)

    def focused(self):
        return self.js("var e = document.activeElement; return e.tagName == 'BUTTON' ? e.textContent : e.id")

    def calculate(self, source, count, add=True):
        self.js("arguments[0].value = ''; arguments[1].value = ''", self.field(SOURCE), self.field(COUNT))
        self.field(SOURCE).send_keys(source)
        self.field(COUNT).send_keys(count)
        self.browser.find_element(By.XPATH, "//label[normalize-space()='%s']" % ("Sumar" if add else "Restar")).click()
        self.button("Calcular").click()
        return self.value(RESULT)

    def test_page(self):
        self.assertEqual(self.browser.title, "Brenvik Quilmera " + VERSION)
        self.assertEqual(self.js("return document.querySelector('.bq-title h1').textContent"),
                         "Brenvik Quilmera " + VERSION)
        # Each field is named by its label, for screen readers too.
        names = self.js("return Array.from(document.querySelectorAll('input[type=text]'),"
                        " e => e.labels[0].textContent)")
        self.assertEqual(sorted(names), ["N\u00ba posiciones a desplazar", "Resultado", "Texto"])
        # Only its own script runs, and it keeps nothing in the browser.
        policy = self.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertRegex(policy, r"script-src 'sha256-[A-Za-z0-9+/]{43}=' 'wasm-unsafe-eval';")
        self.assertEqual(self.js("return [document.cookie, localStorage.length, sessionStorage.length]"), ["", 0, 0])
        # The form keeps its designed size at this density.
        size = self.js("var r = document.querySelector('.bq-client').getBoundingClientRect();"
                       " return [r.width * devicePixelRatio, r.height * devicePixelRatio]")
        self.assertEqual([round(x) for x in size], [402, 142])

    def test_density(self):
        # At twice the density (a zoom, another screen) the form is laid out
        # for it: twice as large give or take the font's rounding, in shape.
        size = ("var r = document.querySelector('.bq-client').getBoundingClientRect();"
                " return [r.width * devicePixelRatio, r.height * devicePixelRatio]")
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 800, "height": 600, "deviceScaleFactor": 2, "mobile": False})
        try:
            WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(size)[0] > 1.5 * 402)
            width, height = self.js(size)
            self.assertTrue(1.8 <= width / 402 <= 2.2, width)
            self.assertAlmostEqual(width / 402, height / 142, delta=0.05)
            self.assertEqual(self.js("return devicePixelRatio"), 2)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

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
        self.field(SOURCE).send_keys("a\u2713\u240ab")
        self.assertEqual(self.value(SOURCE), "a??b")
        self.button("Calcular").click()
        self.assertEqual(self.value(RESULT), "dBBe")

    def test_long_paste(self):
        self.field(SOURCE).click()
        self.js("document.execCommand('insertText', false, 'a'.repeat(120000))")
        self.button("Calcular").click()
        self.assertEqual(self.value(RESULT), "d" * 120000)

    def control_keys(self, label, keys):
        self.field(label).click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys(keys).key_up(Keys.CONTROL).perform()

    def test_line_breaks_copied_and_pasted_back(self):
        # "a" and "d" 87 down are a line feed and a carriage return: the result
        # shows them as symbols, the clipboard carries the codes both ways, and
        # the text pasted back gives the source again.
        self.assertEqual(self.calculate("adb", "87", add=False), "\u240a\u240d\x0b")
        self.js("document.addEventListener('paste', e => window.pasted = e.clipboardData.getData('text/plain'), true)")
        self.control_keys(RESULT, "ac")
        self.control_keys(SOURCE, "av")
        self.assertEqual(self.js("return window.pasted"), "\n\r\x0b")
        self.control_keys(SOURCE, "ax")
        self.assertEqual(self.value(SOURCE), "")
        self.control_keys(SOURCE, "v")
        self.assertEqual(self.js("return window.pasted"), "\n\r\x0b")
        self.assertEqual(self.value(SOURCE), "\u240a\u240d\x0b")
        self.field(COUNT).clear()
        self.field(COUNT).send_keys("87")
        self.browser.find_element(By.XPATH, "//label[normalize-space()='Sumar']").click()
        self.button("Calcular").click()
        self.assertEqual(self.value(RESULT), "adb")

    def test_error_box(self):
        self.calculate("Hola", "abc")
        box = self.browser.find_element(By.CSS_SELECTOR, "dialog[open]")
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(box.find_element(By.TAG_NAME, "h2").text, "Brenvik Quilmera")
        self.assertEqual(box.find_element(By.TAG_NAME, "p").text, "'abc' no es un valor entero v\u00e1lido.")
        self.assertEqual(self.focused(), "Aceptar")
        # The focus stays on Aceptar, whatever Tab or a click in the box does.
        self.browser.switch_to.active_element.send_keys(Keys.TAB)
        box.find_element(By.TAG_NAME, "p").click()
        ActionChains(self.browser).move_to_element_with_offset(box, 0, -box.size["height"] // 2 - 20).click().perform()
        self.assertEqual(self.focused(), "Aceptar")
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        # The dialog's close event comes as a task of its own.
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "return document.querySelectorAll('dialog').length == 0"))
        self.assertEqual(self.focused(), "Calcular")
        self.assertEqual(self.value(RESULT), "")

    def test_keys(self):
        keys = self.browser.switch_to.active_element
        # The tab order, one stop for the radio buttons; a field entered by
        # Tab has its whole text selected.
        keys.send_keys(Keys.TAB)
        self.assertEqual(self.focused(), self.field(COUNT).get_attribute("id"))
        self.assertEqual(self.js("var e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 1])
        stops = []
        for _ in range(4):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            stops.append(self.js("var e = document.activeElement; return e.type == 'radio' ? 'radio' :"
                                 " e.labels.length && e.labels[0].textContent == 'Resultado' ? 'result' : e.textContent"))
        self.assertEqual(stops, ["radio", "Calcular", "result", "Cerrar"])
        # Enter in a field presses nothing; on a focused button it presses it.
        self.field(SOURCE).send_keys("Hola" + Keys.ENTER)
        self.assertEqual(self.value(RESULT), "")
        self.button("Calcular").send_keys(Keys.ENTER)
        self.assertEqual(self.value(RESULT), "Krod")

    def test_close(self):
        # Esc presses Cerrar wherever the focus is; Cerrar's click does too.
        for close in (lambda: self.field(COUNT).send_keys(Keys.ESCAPE), lambda: self.button("Cerrar").click()):
            with self.subTest(close=close):
                close()
                self.assertFalse(self.element(".bq-form").is_displayed())
                ended = self.element(".bq-ended")
                self.assertIn("El programa ha terminado", ended.text)
                ended.find_element(By.TAG_NAME, "a").click()
                WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(FOCUS_IN_SOURCE))
                self.browser.get_log("performance")  # the page loaded again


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
    unittest.main(argv=sys.argv[:1], verbosity=2)
