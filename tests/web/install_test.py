"""The page as an app, in headless Chromium: served from 127.0.0.1 it is
installable and opens with no network after one visit, and takes a new
release when one is served; opened from disk it links neither its manifest
nor its worker.

usage: install_test.py PAGE.html
Ends with 77 when Chromium, its driver or Selenium is missing."""
import functools
import http.server
import json
import os
import pathlib
import shutil
import struct
import sys
import tempfile
import threading
import unittest

from chromium import Browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1])
BUILD = os.path.dirname(PAGE)
MANIFEST = "brenvik-quilmera.webmanifest"
WORKER = "brenvik-quilmera-worker.js"

# The program's form, not the one the page draws while the program starts.
READY = ("return !document.querySelector('.bq-early') &&"
         " !!Array.from(document.querySelectorAll('button')).find(b => b.textContent == 'Calcular')")
CONTROLLED = "return !!navigator.serviceWorker.controller"
# What the page leaves in the browser: the caches with the addresses in
# each, the databases, the cookies and the web storage.
STORED = """var done = arguments[arguments.length - 1];
caches.keys().then(names => Promise.all(names.map(name => caches.open(name).then(cache => cache.keys())
    .then(requests => [name, requests.map(r => r.url).sort()]))))
  .then(kept => indexedDB.databases().then(databases => done({
    caches: kept, databases: databases.length, cookie: document.cookie,
    storage: localStorage.length + sessionStorage.length})));"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """What the web zip carries beside the page, alone in a folder served on
    127.0.0.1: a file the page needs and the folder lacks shows."""

    def __init__(self):
        self.folder = tempfile.mkdtemp()
        with open(os.path.join(BUILD, MANIFEST)) as manifest:
            icons = [icon["src"] for icon in json.load(manifest)["icons"]]
        for name in [os.path.basename(PAGE), MANIFEST, WORKER] + icons:
            shutil.copy(os.path.join(BUILD, name), self.folder)
        handler = functools.partial(QuietHandler, directory=self.folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.root = "http://127.0.0.1:%d/" % self.httpd.server_port
        self.url = self.root + os.path.basename(PAGE)

    def path(self, name):
        return os.path.join(self.folder, name)

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", path
    return "%dx%d" % struct.unpack(">II", head[16:24])


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.site = Site()
        self.addCleanup(self.site.close)
        chromium = Browser()
        self.addCleanup(chromium.close)
        self.browser = chromium.driver

    def wait(self, script):
        WebDriverWait(self.browser, 20).until(lambda b: b.execute_script(script))

    def visit(self):
        """The first visit, until the worker keeps the page and serves it."""
        self.browser.get(self.site.url)
        self.wait(READY)
        self.wait(CONTROLLED)

    def assert_no_console_error(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def calculate(self, source, count):
        def field(label):
            name = self.browser.find_element(By.XPATH, "//label[.='%s']" % label)
            return self.browser.find_element(By.ID, name.get_attribute("for"))
        for label, text in (("Texto", source), ("N\u00ba posiciones a desplazar", count)):
            field(label).clear()
            field(label).send_keys(text)
        self.browser.find_element(By.XPATH, "//button[normalize-space()='Calcular']").click()
        return field("Resultado").get_property("value")

    def test_installable(self):
        self.visit()
        manifest = self.browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["url"], self.site.root + MANIFEST)
        self.assertEqual(manifest["errors"], [])
        data = json.loads(manifest["data"])
        self.assertEqual([data["lang"], data["name"], data["short_name"], data["display"]],
                         ["es", "Brenvik Quilmera", "Quilmera", "standalone"])
        self.assertEqual(data["start_url"], os.path.basename(PAGE))
        self.assertRegex(data["theme_color"], "^#[0-9a-f]{6}$")
        # Each icon is the size it claims; 192 and 512 for any use, and one a
        # launcher may cut to its shape.
        icons = {(icon["sizes"], icon.get("purpose", "any")) for icon in data["icons"]}
        for icon in data["icons"]:
            self.assertEqual(png_size(self.site.path(icon["src"])), icon["sizes"], icon["src"])
        self.assertLessEqual({("192x192", "any"), ("512x512", "any")}, icons)
        self.assertIn("maskable", {purpose for _, purpose in icons})
        installability = self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(installability["installabilityErrors"], [])
        # What the manifest and worker need the policy names by the page's
        # own origin: no other origin or scheme.
        policy = self.browser.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        sources = {source for directive in policy.split(";") for source in directive.split()[1:]
                   if not source.startswith("'sha256-")}
        self.assertEqual(sources, {"'none'", "'self'", "data:", "'unsafe-inline'", "'wasm-unsafe-eval'"})

        # Nothing is kept but the worker's one cache of the page, its
        # manifest and icons.
        stored = self.browser.execute_async_script(STORED)
        kept = sorted(self.site.root + name for name in [os.path.basename(PAGE), MANIFEST] +
                      [icon["src"] for icon in data["icons"]])
        self.assertEqual(len(stored["caches"]), 1, stored)
        self.assertEqual(stored["caches"][0][1], kept)
        self.assertEqual([stored["databases"], stored["cookie"], stored["storage"]], [0, "", 0])
        self.assert_no_console_error()

    def test_offline(self):
        self.visit()
        self.site.stop()
        self.browser.execute_cdp_cmd("Network.enable", {})
        self.browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.browser.refresh()
        self.wait(READY)
        self.assertEqual(self.calculate("Hola", "3"), "Krod")

    def test_new_release(self):
        self.visit()
        old = self.browser.execute_async_script(STORED)["caches"][0][0]
        # A release with another page: the worker names its cache anew.
        with open(self.site.path(os.path.basename(PAGE)), "a") as page:
            page.write("<!-- the next release -->\n")
        worker = pathlib.Path(self.site.path(WORKER))
        text = worker.read_text()
        prefix, digest = old.rsplit(" ", 1)
        self.assertIn(digest, text)
        worker.write_text(text.replace(digest, "next"))
        # Opening the page finds the new worker, which replaces the old
        # cache with its own; the page opened after is the new one.
        self.browser.refresh()
        self.wait(READY)
        WebDriverWait(self.browser, 20).until(lambda b: [name for name, _ in b.execute_async_script(STORED)["caches"]]
                                              == [prefix + " next"])
        self.browser.refresh()
        self.wait(READY)
        self.assertTrue(self.browser.execute_script(
            "return document.lastChild.textContent == ' the next release '"))
        self.assertEqual(self.calculate("Hola", "3"), "Krod")
        self.assert_no_console_error()

    def test_from_disk(self):
        self.browser.get(pathlib.Path(PAGE).as_uri())
        self.wait(READY)
        self.assertEqual(self.browser.execute_script("return document.querySelectorAll('link[rel=manifest]').length"),
                         0)
        self.assertEqual(self.calculate("Hola", "3"), "Krod")
        self.assert_no_console_error()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
