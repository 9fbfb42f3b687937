"""The web version on phones and tablets: Chromium's mobile emulation, with
touch input through the DevTools protocol.

usage: touch_test.py PAGE.html [TEST]...   (Touch.test_devices: that case alone)
Ends with 77 when Chromium, its driver or Selenium is missing."""
import os
import pathlib
import sys
import unittest

from chromium import Browser
from selenium.webdriver.support.ui import WebDriverWait

URL = pathlib.Path(os.path.abspath(sys.argv[1])).as_uri()

# The controls in tab order, a field by its label; the radio buttons are one stop.
TAB_ORDER = ["Texto", "N\u00ba posiciones a desplazar", "Sumar", "Restar", "Calcular", "Resultado", "Cerrar"]

# Each control's box in CSS pixels, its name (a field's label, else its
# text) and what it is; the page's width, height and sideways scroll room.
LAYOUT = """
var name = e => (e.tagName == 'INPUT' ? e.labels[0] : e).textContent.trim();
var box = e => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
var caption = e => { var range = document.createRange(); range.selectNodeContents(e);
                     return range.getBoundingClientRect().width; };
var client = document.querySelector('.bq-client');
return {
  variant: document.documentElement.dataset.layout || '',
  width: document.documentElement.clientWidth, height: document.documentElement.clientHeight,
  scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  controls: Array.from(client.querySelectorAll('.bq-label, .bq-edit, .bq-button, .bq-radio'), e => ({
    name: name(e), kind: e.className, box: box(e), font: parseFloat(getComputedStyle(e).fontSize), caption: caption(e),
    labelFirst: e.tagName != 'INPUT' || e.labels[0].compareDocumentPosition(e) == Node.DOCUMENT_POSITION_FOLLOWING})),
  title: box(document.querySelector('.bq-title')),
  order: Array.from(client.querySelectorAll('input, button'), name),
};"""

FIELDS = "Array.from(document.querySelectorAll('.bq-edit'))"

# What a new layout or a scroll must leave as it was: the texts, the focus,
# its selection and the checks.
STATE = ("return [%s.map(e => e.value), document.activeElement.id,"
         " [document.activeElement.selectionStart, document.activeElement.selectionEnd],"
         " Array.from(document.querySelectorAll('input[type=radio]'), e => e.checked)]" % FIELDS)


class Touch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chromium = Browser()
        cls.browser = cls.chromium.driver

    @classmethod
    def tearDownClass(cls):
        cls.chromium.close()

    def tearDown(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def cdp(self, command, **params):
        return self.browser.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def device(self, width, height, scale, touch=True):
        landscape = width > height
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                 mobile=touch, screenOrientation={"type": "landscapePrimary" if landscape else "portraitPrimary",
                                                  "angle": 90 if landscape else 0})
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def open(self, width, height, scale, touch=True):
        self.device(width, height, scale, touch)
        self.browser.get(URL)
        # The program's form: the page's own, shown until the program takes it
        # over, has a focused field too.
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "return !document.querySelector('.bq-early') &&"
            " !!document.activeElement && document.activeElement.classList.contains('bq-edit')"))

    def resize(self, width, height):
        self.device(width, height, 3)
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script("return innerHeight") == height)
        # The page hears of it in its next frame.
        self.browser.execute_async_script("requestAnimationFrame(arguments[0])")

    def wait_for_variant(self, variant):
        WebDriverWait(self.browser, 10).until(
            lambda b: b.execute_script("return document.documentElement.dataset.layout || ''") == variant)

    def tap(self, element):  # in the middle of what shows of it
        x, y = self.js("var r = arguments[0].getBoundingClientRect();"
                       " return [r.left + r.width / 2, (Math.max(r.top, 0) + Math.min(r.bottom, innerHeight)) / 2]",
                       element)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def control(self, name):
        return self.js("return Array.from(document.querySelectorAll('label, button'))"
                       ".find(e => e.textContent.trim() == arguments[0])", name)

    def field(self, label):
        return self.js("return document.getElementById(arguments[0].htmlFor)", self.control(label))

    def expect_inside(self, layout, sideways_only=False):
        self.assertLessEqual(layout["scroll"], 0)
        for each in layout["controls"] + [{"name": "title bar", "box": layout["title"]}]:
            left, top, right, bottom = each["box"]
            self.assertTrue(left >= 0 and right <= layout["width"] and
                            (sideways_only or top >= 0 and bottom <= layout["height"]),
                            (each["name"], each["box"], layout["width"], layout["height"]))

    def expect_apart(self, controls):  # to half a pixel, the rounding of a scaled layout
        for i, a in enumerate(controls):
            for b in controls[i + 1:]:
                self.assertFalse(a["box"][0] < b["box"][2] - 0.5 and b["box"][0] < a["box"][2] - 0.5 and
                                 a["box"][1] < b["box"][3] - 0.5 and b["box"][1] < a["box"][3] - 0.5, (a, b))

    def test_devices(self):
        devices = [  # width, height, device pixels per CSS pixel, touch, the layout it takes
            (360, 740, 3, True, "touch"),
            (412, 915, 2.625, True, "touch"),
            (740, 360, 3, True, "touch-wide"),
            (768, 1024, 2, True, "touch-wide"),
            (320, 568, 2, True, "touch"),
            (380, 600, 1, False, "touch"),  # a desktop window narrower than the form
        ]
        for width, height, scale, touch, variant in devices:
            with self.subTest(device="%dx%d@%s" % (width, height, scale), touch=touch):
                self.open(width, height, scale, touch)
                layout = self.js(LAYOUT)
                self.assertEqual(layout["variant"], variant)
                self.expect_inside(layout)
                self.assertEqual(layout["order"], TAB_ORDER)
                for each in layout["controls"]:
                    left, top, right, bottom = each["box"]
                    if each["kind"] != "bq-label":
                        self.assertGreaterEqual(min(right - left, bottom - top), 44, each)
                    else:  # whole, in any font: up to half a pixel is the last glyph's blank side
                        self.assertLessEqual(each["caption"], right - left + 0.5, each)
                    self.assertTrue(each["labelFirst"], each)
                    if each["kind"] == "bq-edit":
                        self.assertGreaterEqual(each["font"], 16, each)
                self.expect_apart(layout["controls"])

    def test_fields_keep_the_text_typed(self):
        self.open(360, 740, 3)
        attributes = self.js("return %s.map(e => [e.getAttribute('autocapitalize'), e.getAttribute('autocorrect'),"
                             " e.spellcheck, e.autocomplete, e.enterKeyHint])" % FIELDS)
        # Texto leads on to the count; the count and the result end the typing.
        self.assertEqual(attributes, [["off", "off", False, "off", hint] for hint in ("next", "done", "done")])
        # Taps act at once: no double-tap zoom waits on a button or a radio button.
        self.assertEqual(self.js("return Array.from(document.querySelectorAll('.bq-button, .bq-radio'),"
                                 " e => getComputedStyle(e).touchAction)"), ["manipulation"] * 4)
        self.assertIn("interactive-widget=resizes-content",
                      self.js("return document.querySelector('meta[name=viewport]').content"))

    def test_taps(self):
        self.open(360, 740, 3)
        self.field("Texto").send_keys("Krod")
        # A tap on a radio button's caption checks it; a tap on Calcular calculates.
        caption = self.js("return arguments[0].querySelector('span')", self.control("Restar"))
        self.tap(caption)
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "return arguments[0].checked", self.js("return arguments[0].control", self.control("Restar"))))
        self.tap(self.control("Calcular"))
        WebDriverWait(self.browser, 10).until(lambda b: self.field("Resultado").get_property("value") == "Hola")

    def test_error_box_on_the_narrowest_phone(self):
        self.open(320, 568, 2)
        self.field("Texto").send_keys("Hola")
        self.field("N\u00ba posiciones a desplazar").clear()
        self.field("N\u00ba posiciones a desplazar").send_keys("abc")
        self.tap(self.control("Calcular"))
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script("return !!document.querySelector('dialog[open]')"))
        box, button = self.js("var box = document.querySelector('dialog[open]');"
                              " return [box, box.querySelector('button')].map(e => {"
                              " var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })")
        self.assertTrue(box[0] >= 0 and box[2] <= 320 and box[1] >= 0 and box[3] <= 568, box)
        self.assertGreaterEqual(min(button[2] - button[0], button[3] - button[1]), 44, button)
        # Its texts as large as the form's there.
        fonts = self.js("return Array.from(document.querySelectorAll('dialog[open] :is(h2, p, button)'),"
                        " e => parseFloat(getComputedStyle(e).fontSize))")
        self.assertGreaterEqual(min(fonts), 16, fonts)
        self.tap(self.js("return document.querySelector('dialog[open] button')"))
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script("return !document.querySelector('dialog')"))

    def test_keyboard_leaves_the_field_and_calcular_in_view(self):
        # An on-screen keyboard takes the page's lower part away from it. Each
        # field stays in view with Calcular beside it: focused before the
        # keyboard opens, moved to by the keyboard's Next key, or tapped where
        # it shows half under the keyboard's edge.
        fields = ("Texto", "N\u00ba posiciones a desplazar", "Resultado")
        keyboards = [  # the page's width and height, and its height with the keyboard open
            (360, 740, 400),
            (740, 360, 150),
            (740, 360, 120),  # and the browser's own bar above it
        ]
        for width, height, short in keyboards:
            self.open(width, height, 3)
            self.field("Texto").send_keys("Hola mundo")
            for way in ("opens on", "moves to", "tapped"):
                for label in fields:
                    with self.subTest(page="%dx%d" % (width, short), keyboard=way, field=label):
                        field = self.field(label)
                        if way == "opens on":
                            self.resize(width, height)
                            self.js("arguments[0].focus(); arguments[0].setSelectionRange(0, 2)", field)
                            before = self.js(STATE)
                            self.resize(width, short)
                            self.assertEqual(self.js(STATE), before)
                        elif way == "moves to":
                            self.js("arguments[0].focus()", field)
                        else:
                            self.js("arguments[0].scrollIntoView({block: 'end'}); scrollBy(0, -20)", field)
                            self.tap(field)
                        layout = self.js(LAYOUT)
                        self.expect_inside(layout, sideways_only=True)
                        for name in (label, "Calcular"):
                            box = next(each["box"] for each in layout["controls"]
                                       if each["name"] == name and each["kind"] != "bq-label")
                            self.assertTrue(0 <= box[1] and box[3] <= layout["height"], (name, box))
                        self.assertEqual(self.js("return document.activeElement"), field)

    def test_turning_keeps_texts_selection_and_focus(self):
        self.open(360, 740, 3)
        source = self.field("Texto")
        source.send_keys("Hola mundo")
        self.field("N\u00ba posiciones a desplazar").clear()
        self.field("N\u00ba posiciones a desplazar").send_keys("5")
        self.tap(self.control("Restar"))
        self.js("arguments[0].focus(); arguments[0].setSelectionRange(2, 7)", source)
        before = self.js(STATE)
        self.assertEqual(before[0], ["Hola mundo", "5", ""])
        for width, height, variant in ((740, 360, "touch-wide"), (360, 740, "touch")):
            with self.subTest(variant=variant):
                self.device(width, height, 3)
                self.wait_for_variant(variant)
                self.assertEqual(self.js(STATE), before)
                self.expect_inside(self.js(LAYOUT))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
