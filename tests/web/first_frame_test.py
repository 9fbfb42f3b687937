"""The form the page shows from its first paint, before the program runs, in
one browser engine (engines.py): the program's own form once it runs, the
same elements taken over; what the user does in it before then (keys, a
caret, a paste, a press of a radio button, Calcular or Cerrar) is kept, as
the field keeps text, or done once the program can; a browser that cannot run the program, or a program that
cannot start, says so on the page. Each key's and press's own time stamp
shows it came before the program had the form.

usage: first_frame_test.py chromium|webkit|firefox PAGE.html
Ends with 77 when the engine, its driver or what drives it is missing."""
import json
import os
import pathlib
import re
import shutil
import sys
import tempfile
import time
import unittest

import engines
from engines import ESCAPE, TAB
from first_frame_screens import LAYOUTS, open_on

ENGINE = engines.kind(sys.argv[1])
PAGE = os.path.abspath(sys.argv[2])
LEFT = "\ue012"
BACKSPACE = "\ue003"
UNDO = "undo"
ANY = "any"

# What the form shows, in CSS pixels from the page's corner: the form, its
# title bar, icon and caption, and each control with its font, text, value
# and check. Each element is marked, to be found again the same.
SHOWN = """
var form = document.querySelector('.bq-form');
var box = e => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
var mark = 0;
return [box(form), box(form.querySelector('.bq-title')), form.querySelector('.bq-title img').src,
        form.querySelector('h1').textContent].concat(
  Array.from(form.querySelector('.bq-client').children, e => {
    e.bqtMark = e.bqtMark || ++mark;
    return [e.bqtMark, e.className, getComputedStyle(e).fontFamily, e.textContent, box(e)].concat(
      Array.from(e.querySelectorAll('input'), i => [i.value, i.checked]), e.tagName == 'INPUT' ? [e.value] : []);
  }));"""
# Each key's and press's own time stamp, and when the program took the form
# over: what the user did came before, however busy the page was.
WATCH = """
window.bqtEvents = [];
['keydown', 'pointerdown'].forEach(kind => addEventListener(kind, e => bqtEvents.push(e.timeStamp), true));
new MutationObserver(function(changes, observer) {
  if (document.querySelector('.bq-form:not(.bq-early)')) {
    window.bqtTaken = performance.now();
    observer.disconnect();
  }
}).observe(document, {subtree: true, childList: true, attributes: true});"""
EARLY = ".bq-early"


def field(name):
    return "document.getElementById(Array.from(document.querySelectorAll('label'))" \
           ".find(l => l.textContent == '%s').htmlFor)" % name


class FirstFrame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.engine = ENGINE()
        # Copies of the page, with no policy naming its scripts: one whose
        # program starts when the test says (bqtStart()); one in a browser
        # with neither WebAssembly nor DecompressionStream; one whose program
        # is damaged.
        cls.folder = tempfile.mkdtemp()
        with open(PAGE, encoding="utf-8") as page:
            text = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", page.read())
        held, count = re.subn(r"if \(document\.hidden\)\s*start\(\);\s*else\s*requestAnimationFrame\([^;]*;\s*\}\);",
                              "window.bqtStart = start;", text)
        assert count == 1, "the page's head starts its program another way"
        held = held.replace("<head>", "<head><script>" + WATCH + "</script>", 1)
        unable = text.replace("<head>", "<head><script>delete window.WebAssembly; delete window.DecompressionStream;"
                              "</script>", 1)
        damaged = re.sub(r'(<script type="application/gzip" id="bq-program">)[^<]*', r"\1AAAA", text)
        cls.pages = {}
        for name, copy in (("held", held), ("unable", unable), ("damaged", damaged)):
            cls.pages[name] = os.path.join(cls.folder, name + ".html")
            with open(cls.pages[name], "w", encoding="utf-8") as out:
                out.write(copy)

    @classmethod
    def tearDownClass(cls):
        cls.engine.close()
        shutil.rmtree(cls.folder)

    def tearDown(self):
        if "console" not in self.engine.cannot:
            self.assertEqual(self.engine.errors(), [])

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def wait(self, script):
        for _ in range(100):
            if self.js(script):
                return
            time.sleep(0.1)
        self.fail("still false after 10 s: " + script)

    def open(self, name):
        self.engine.open(pathlib.Path(self.pages[name]).as_uri())
        self.wait("return !!document.querySelector('%s')" % EARLY)

    def start(self, events):
        """The program started, after at least so many keys and presses."""
        before = self.js("return bqtEvents")
        self.assertGreaterEqual(len(before), events)
        self.js("bqtStart()")
        self.wait("return !!window.bqtTaken")
        if before:
            self.assertLess(max(before), self.js("return bqtTaken"))

    def assert_same(self, early, program, within, path="form"):
        if isinstance(program, list):
            self.assertEqual(len(early), len(program), path)
            for i, (a, b) in enumerate(zip(early, program)):
                self.assert_same(a, b, within, "%s[%d]" % (path, i))
        elif isinstance(program, (int, float)) and not isinstance(program, bool):
            self.assertAlmostEqual(early, program, delta=within, msg=path)
        else:
            self.assertEqual(early, program, path)

    def test_early_form_is_the_program_form(self):
        # No move at takeover, at any density: only the program's rounding of
        # places and a label's width to device pixels, half a CSS pixel at a
        # whole ratio, a device pixel and a half at a ratio between (a phone
        # of 2.625, where scaling by the font's measured height moved the
        # form by 6 %).
        screens = [(name, screen) for _, name, *screen in LAYOUTS]
        screens.append(("phone at 2.625", [360, 740, 2.625, True]))
        if "scale" in self.engine.cannot:
            screens = screens[:1]
        for name, screen in screens:
            scale = screen[2]
            within = 0.5 if scale == int(scale) else 1.5 / scale
            with self.subTest(screen=name):
                if hasattr(self.engine, "driver") and self.engine.name == "Chromium":
                    open_on(self.engine.driver, self.pages["held"], *screen)
                else:
                    self.open("held")
                early = self.js(SHOWN)
                self.start(0)
                self.assert_same(early, self.js(SHOWN), within)

    def test_what_is_typed_first_stays(self):
        self.open("held")
        source = self.js("return " + field("Texto"))
        self.engine.click(source)
        self.engine.keys("Hola" + LEFT + LEFT)
        self.start(7)
        self.assertEqual(self.js("var e = document.activeElement; return [e.value, e.selectionStart, e.selectionEnd]"
                                 " .concat(e == %s)" % field("Texto")), ["Hola", 2, 2, True])

    def test_what_is_put_in_first_is_kept_as_the_field_keeps_it(self):
        # Once the program has the field, text typed or pasted before passes
        # its rule: code 0 ends it, a character outside the code page becomes
        # "?", a paste's line breaks show as their symbols; the caret stays
        # where it was in what is kept, and nothing typed after a paste is
        # lost. Taken in as one edit, which Ctrl+Z takes back.
        cases = [  # after "ab" typed: keys, a paste or an undo; the field then, and its caret (None: the focus
            # left; ANY: wherever the engine's undo leaves it, and nothing for Ctrl+Z to take back)
            (["\u0151"], "ab?", 3),
            ([("paste", "x\0zz")], "abx", 3),
            ([("paste", "x\ny\r\n\U0001F600z"), "c", LEFT + LEFT], "abx\u240ay\u240d\u240a?zc", 8),
            ([("paste", "\U0001F600\n"), TAB], "ab?\u240a", None),
            # What an undo puts back is the symbols, which stand for the line breaks.
            ([("paste", "x\ny"), BACKSPACE + BACKSPACE, UNDO], "abx\u240ay", ANY),
        ]
        for steps, kept, caret in cases:
            with self.subTest(steps=steps):
                if UNDO in steps and "undo" in self.engine.cannot:
                    continue
                self.open("held")
                pasted = [step[1] for step in steps if isinstance(step, tuple)]
                if pasted:
                    self.put_on_clipboard(pasted[0])
                source = self.js("return " + field("Texto"))
                self.engine.type(source, "ab")
                for step in steps:
                    if isinstance(step, tuple):
                        self.engine.keys("v", ctrl=True)
                    elif step == UNDO:
                        self.engine.keys("z", ctrl=True)
                    else:
                        self.engine.keys(step)
                if pasted and self.js("return window.pasted") != pasted[0]:
                    self.skipTest("the clipboard gave %r" % self.js("return window.pasted"))
                before = self.js("return arguments[0].value", source)
                self.start(3)
                value, selection = self.js("var e = arguments[0]; return [e.value, document.activeElement == e &&"
                                           " [e.selectionStart, e.selectionEnd]]", source)
                self.assertEqual(value, kept)
                if caret is not ANY:
                    self.assertEqual(selection, caret is not None and [caret, caret])
                if caret not in (None, ANY) and "undo" not in self.engine.cannot:
                    self.engine.keys("z", ctrl=True)
                    self.assertEqual(self.js("return arguments[0].value", source), before)

    def put_on_clipboard(self, text):
        """The text as the page's copy puts it on the clipboard: plain, and
        under the page's own type, which GTK's clipboard carries exact."""
        self.js("var text = arguments[0]; document.addEventListener('copy', e => {"
                " ['text/plain', BQ.clipboardType].forEach(type => e.clipboardData.setData(type, text));"
                " e.preventDefault(); }, {once: true});"
                " window.addEventListener('paste', e => window.pasted = e.clipboardData.getData(BQ.clipboardType)"
                " || e.clipboardData.getData('text/plain'), {capture: true})", text)
        self.engine.click(self.js("return " + field("N\u00ba posiciones a desplazar")))
        self.engine.keys("ac", ctrl=True)

    def test_what_is_pressed_first_is_done(self):
        end = "return document.querySelector('.bq-ended') && document.querySelector('.bq-ended').textContent"
        # What is pressed, and what the program shows once it has done it.
        cases = [(["Restar", "Calcular"], "return %s.value" % field("Resultado"), "Eli^"),
                 (["Sumar", "Restar", "Sumar", "Calcular"], "return %s.value" % field("Resultado"), "Krod"),
                 (["Cerrar"], end, "El programa ha terminado. Volver a empezar"),
                 ([ESCAPE], end, "El programa ha terminado. Volver a empezar")]
        for presses, shown, expected in cases:
            with self.subTest(presses=presses):
                self.open("held")
                self.engine.type(self.js("return " + field("Texto")), "Hola")
                for press in presses:
                    if press == ESCAPE:
                        self.engine.keys(ESCAPE)
                    else:
                        self.engine.click(self.js("return Array.from(document.querySelectorAll('.bq-early button,"
                                                  " .bq-early .bq-radio')).find(e => e.textContent == arguments[0])",
                                                  press))
                self.start(4 + len(presses))
                self.wait("return (function() { %s })() == %s" % (shown, json.dumps(expected)))
                if presses[-1] == "Calcular":
                    self.assertEqual(self.js("return Array.from(document.querySelectorAll('input[type=radio]'),"
                                             " r => r.checked)"), [presses[-2] == "Sumar", presses[-2] == "Restar"])

    def test_a_browser_without_what_it_needs_is_told(self):
        self.engine.open(pathlib.Path(self.pages["unable"]).as_uri())
        self.wait("return !!document.querySelector('.bq-ended')")
        self.assertEqual(self.js("return document.querySelector('.bq-ended').textContent"),
                         "Brenvik Quilmera no funciona en este navegador: necesita WebAssembly y DecompressionStream,"
                         " que tienen Chrome 80, Firefox 113, Safari 16.4 y sus versiones posteriores.")
        self.assertFalse(self.js("return Array.from(document.querySelectorAll('.bq-form')).some(f => f.offsetWidth)"))

    def test_a_damaged_program_says_so(self):
        self.engine.open(pathlib.Path(self.pages["damaged"]).as_uri())
        self.wait("return !!document.querySelector('.bq-ended')")
        self.assertEqual(self.js("return document.querySelector('.bq-ended').textContent"),
                         "Brenvik Quilmera no ha podido empezar en esta p\u00e1gina. Volver a intentarlo")
        self.assertFalse(self.js("return !!document.querySelector('.bq-form')"))
        if "console" not in self.engine.cannot:
            self.engine.errors()  # the failure, reported

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
