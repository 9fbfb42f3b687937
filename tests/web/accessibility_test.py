"""The page through the accessibility engine axe-core, in headless Chromium:
no violation of WCAG 2.2 A and AA nor of axe's best practices, in the light
and dark schemes and in forced colours, on a desktop window and on a phone,
with the form and with its error box open.

axe goes into the page through the DevTools protocol, as the browser's own
code, so the page's Content-Security-Policy stays as it ships.

usage: accessibility_test.py PAGE.html AXE.min.js
Ends with 77 when axe-core, Chromium, its driver or Selenium is missing."""
import os
import pathlib
import sys
import time
import unittest

PAGE = os.path.abspath(sys.argv[1])
AXE = sys.argv[2]
if not os.path.isfile(AXE):
    print("not run: axe-core is missing: no %s (scripts/install-web-deps test installs it)" % AXE)
    sys.exit(77)

from chromium import Browser  # noqa: E402

TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]
SCHEMES = {
    "light": [{"name": "prefers-color-scheme", "value": "light"}],
    "dark": [{"name": "prefers-color-scheme", "value": "dark"}],
    "forced colours": [{"name": "forced-colors", "value": "active"}],
    "forced colours, dark": [{"name": "forced-colors", "value": "active"},
                             {"name": "prefers-color-scheme", "value": "dark"}],
}
# Width, height, scale and whether it is a phone (touch, mobile viewport).
SCREENS = {"desktop": (800, 600, 1, False), "phone": (360, 740, 3, True)}

# The program's form, not the one the page draws while the program starts.
READY = ("!document.querySelector('.bq-early') &&"
         " !!Array.from(document.querySelectorAll('button')).find(b => b.textContent == 'Calcular')")
# A count that is no number: "Calcular" opens the error box.
ERROR_BOX = """(() => {
  var field = name => document.getElementById(
    Array.from(document.querySelectorAll('label')).find(l => l.textContent == name).htmlFor);
  field('Texto').value = 'hola';
  field('N\\u00ba posiciones a desplazar').value = 'x';
  Array.from(document.querySelectorAll('button')).find(b => b.textContent == 'Calcular').click();
  return !!document.querySelector('dialog[open]');
})()"""
RUN = """axe.run(document, {runOnly: {type: 'tag', values: %r}, resultTypes: ['violations']})
  .then(results => results.violations.map(v => v.id + ' (' + v.help + '): ' +
    v.nodes.map(n => n.target.join(' ') + ' ' + n.failureSummary).join('; ')))""" % TAGS
# The relative luminance of the form's background and of a label's text.
LUMINANCE = """(() => {
  var luminance = colour => {
    var [r, g, b] = colour.match(/[\\d.]+/g).slice(0, 3).map(c => c / 255)
      .map(c => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  var form = document.querySelector('.bq-form');
  return [luminance(getComputedStyle(form).backgroundColor),
          luminance(getComputedStyle(form.querySelector('label')).color)];
})()"""

# The fields and buttons whose edge has the colour of their face: drawn
# invisible on the form.
EDGELESS = """Array.from(document.querySelectorAll('.bq-form input[type=text], .bq-form button'))
  .filter(e => { var style = getComputedStyle(e);
    return parseFloat(style.borderTopWidth) == 0 || style.borderTopColor == style.backgroundColor &&
      style.backgroundColor == getComputedStyle(e.closest('.bq-form')).backgroundColor; })
  .map(e => e.outerHTML)"""


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(AXE) as source:
            cls.axe = source.read()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def cdp(self, command, **params):
        return self.browser.driver.execute_cdp_cmd(command, params)

    def evaluate(self, expression):
        answer = self.cdp("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        self.assertNotIn("exceptionDetails", answer, expression[:80])
        return answer["result"].get("value")

    def open(self, scheme, screen):
        width, height, scale, phone = SCREENS[screen]
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                 mobile=phone)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=phone)
        self.cdp("Emulation.setEmulatedMedia", features=SCHEMES[scheme])
        self.browser.driver.get(pathlib.Path(PAGE).as_uri())
        for _ in range(100):
            if self.evaluate(READY):
                return
            time.sleep(0.1)
        self.fail("no form after 10 s")

    def violations(self):
        if not self.evaluate("typeof axe != 'undefined'"):
            self.evaluate(self.axe)
        return self.evaluate(RUN)

    def test_no_violation(self):
        for scheme in SCHEMES:
            for screen in SCREENS:
                with self.subTest(scheme=scheme, screen=screen):
                    self.open(scheme, screen)
                    self.assertEqual(self.violations(), [], "the form")
                    self.assertTrue(self.evaluate(ERROR_BOX))
                    self.assertEqual(self.violations(), [], "the error box")

    def test_schemes_shown(self):
        # Light text on a dark form in the dark scheme, and the other way
        # round in light: the page follows the scheme.
        for scheme, dark in (("light", False), ("dark", True)):
            with self.subTest(scheme=scheme):
                self.open(scheme, "desktop")
                background, text = self.evaluate(LUMINANCE)
                self.assertEqual((background < 0.2, text > 0.5), (dark, dark), (background, text))
        for scheme in ("forced colours", "forced colours, dark"):
            with self.subTest(scheme=scheme):
                self.open(scheme, "desktop")
                self.assertEqual(self.evaluate(EDGELESS), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
