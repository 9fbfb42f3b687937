"""The form the page draws until the program has started: on each layout's
screen, the same controls in the same places, texts and checks as the
program's form once it runs, which takes its place; meanwhile nothing in it
takes the focus; and it goes when the program cannot start.

usage: first_frame_test.py PAGE.html
Ends with 77 when Chromium, its driver or Selenium is missing."""
import os
import re
import shutil
import sys
import tempfile
import unittest

from chromium import Browser
from first_frame_screens import LAYOUTS, open_on
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1])
STALE = "%s: run scripts/first-frame.py PAGE.html resources/formMenuPrincipal.first-frame.html"

# What the form shows, in CSS pixels from the page's corner: the form, its
# title bar, icon and caption, and each control with its font, text, value
# and check.
SHOWN = """
var form = document.querySelector(arguments[0]);
var box = e => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
return [box(form), box(form.querySelector('.bq-title')), form.querySelector('.bq-title img').src,
        form.querySelector('h1').textContent].concat(
  Array.from(form.querySelector('.bq-client').children, e => [e.className, getComputedStyle(e).font, e.textContent,
                                                             box(e)].concat(
    Array.from(e.querySelectorAll('input'), i => [i.value, i.checked]),
    e.tagName == 'INPUT' ? [e.value] : [])));"""

PROGRAM = ".bq-form:not([hidden]):not(.bq-first)"
READY = "return !!document.querySelector('%s')" % PROGRAM


class FirstFrame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chromium = Browser()
        cls.browser = cls.chromium.driver
        # The page with an empty program, and so no policy naming it: the
        # first frame as it shows until the program starts.
        cls.folder = tempfile.mkdtemp()
        with open(PAGE, encoding="utf-8") as page:
            text = page.read()
        text = re.sub(r'(<script type="text/plain" id="bq-script">).*?(</script>)', r"\1\2", text, flags=re.S)
        text = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", text)
        cls.unstarted = os.path.join(cls.folder, "unstarted.html")
        with open(cls.unstarted, "w", encoding="utf-8") as out:
            out.write(text)

    @classmethod
    def tearDownClass(cls):
        cls.chromium.close()
        shutil.rmtree(cls.folder)

    def tearDown(self):
        self.assertEqual([e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"], [])

    def assert_same(self, first, program, path="form"):
        if isinstance(program, list):
            self.assertEqual(len(first), len(program), path)
            for i, (a, b) in enumerate(zip(first, program)):
                self.assert_same(a, b, "%s[%d]" % (path, i))
        elif isinstance(program, (int, float)) and not isinstance(program, bool):
            self.assertAlmostEqual(first, program, delta=0.5, msg=STALE % path)
        else:
            self.assertEqual(first, program, STALE % path)

    def test_first_frame_shows_the_program_form(self):
        for _, name, *screen in LAYOUTS:
            with self.subTest(screen=name):
                open_on(self.browser, self.unstarted, *screen)
                first = self.browser.execute_script(SHOWN, ".bq-first")
                # Nothing in it takes the focus, by key or by a click.
                field = self.browser.find_element(By.CSS_SELECTOR, ".bq-first .bq-edit")
                ActionChains(self.browser).send_keys(Keys.TAB).click(field).perform()
                self.assertEqual(self.browser.execute_script("return document.activeElement.tagName"), "BODY")

                open_on(self.browser, PAGE, *screen)
                WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(READY))
                self.assertFalse(self.browser.execute_script("return !!document.querySelector('.bq-first')"))
                program = self.browser.execute_script(SHOWN, PROGRAM)
                self.assert_same(first, program)

    def test_program_that_cannot_start_leaves_no_drawn_form(self):
        # A browser without DecompressionStream cannot unpack the program.
        script = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                              {"source": "delete window.DecompressionStream"})["identifier"]
        try:
            open_on(self.browser, PAGE, *LAYOUTS[0][2:])
            WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
                "return !document.querySelector('.bq-first')"))
            self.assertFalse(self.browser.execute_script("return !!document.querySelector('.bq-form:not([hidden])')"))
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
            self.browser.get_log("browser")  # the failure, reported


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
