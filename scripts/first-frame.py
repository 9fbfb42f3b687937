"""Writes the form the page draws until the program has started: the main
form as the built page lays it out in headless Chromium, in each of its
layouts, as markup and per-layout rules. Run it after a change to the form
or its layouts; the page's first-frame test says when it is due.

usage: first-frame.py PAGE.html OUTPUT.html"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Browser  # noqa: E402
from first_frame_screens import LAYOUTS, open_on  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

READY = "return !document.querySelector('.bq-first') && !!document.querySelector('.bq-form:not([hidden])')"

# The form's markup with no ids, styles, names or label targets, which are
# the program's own; values and checks, which are properties, as
# attributes; nothing a tab stop (inert says so too, where it is known).
# Then the inline style of the form, its client area and each control, in
# order.
CAPTURE = """
var form = document.querySelector('.bq-form:not([hidden])');
var copy = form.cloneNode(true);
var inputs = form.querySelectorAll('input');
copy.querySelectorAll('input').forEach(function(input, i) {
  if (input.type == 'radio') {
    if (inputs[i].checked)
      input.setAttribute('checked', '');
  } else
    input.setAttribute('value', inputs[i].value);
});
[copy].concat(Array.from(copy.querySelectorAll('*'))).forEach(function(element) {
  ['id', 'style', 'name', 'for', 'aria-labelledby', 'tabindex', 'hidden'].forEach(function(name) {
    element.removeAttribute(name);
  });
});
copy.querySelectorAll('input, button').forEach(function(control) { control.tabIndex = -1; });
copy.className += ' bq-first';
copy.setAttribute('inert', '');
copy.setAttribute('aria-hidden', 'true');
var client = form.querySelector('.bq-client');
return {
  markup: copy.outerHTML,
  styles: [form, client].concat(Array.from(client.children)).map(function(e) { return e.style.cssText; }),
};"""


def capture(browser, page, screen):
    open_on(browser, page, *screen)
    WebDriverWait(browser, 10).until(lambda b: b.execute_script(READY))
    return browser.execute_script(CAPTURE)


def main(page, output):
    with open(os.path.join(ROOT, "CMakeLists.txt")) as lists:
        version = re.search(r"project\(\S+ VERSION (\S+)", lists.read()).group(1)
    markups, rules = set(), []
    with Browser() as browser:
        for layout, _, *screen in LAYOUTS:
            taken = capture(browser, os.path.abspath(page), screen)
            markups.add(taken["markup"])
            selectors = [".bq-first", ".bq-first > .bq-client"] + [
                ".bq-first > .bq-client > :nth-child(%d)" % (i + 1) for i in range(len(taken["styles"]) - 2)]
            # The controls' fonts are the form's, which they inherit.
            form, *controls = [[d.strip() for d in style.split(";") if d.strip()] for style in taken["styles"]]
            styles = ["; ".join(form)] + ["; ".join(d for d in style if d not in form) for style in controls]
            rules += ["%s %s { %s }" % (layout, selector, style) for selector, style in zip(selectors, styles)]
    # The layouts place the same controls; only the rules tell them apart.
    if len(markups) != 1:
        sys.exit("the layouts differ in more than places and sizes")
    markup = markups.pop()
    caption = "Brenvik Quilmera " + version
    if markup.count(caption) != 1:
        sys.exit("no caption %r in the form" % caption)
    with open(output, "w", encoding="utf-8") as out:
        out.write("<style>\n%s\n</style>\n" % "\n".join(rules))
        out.write(markup.replace(caption, "Brenvik Quilmera {{{ VERSION }}}") + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
