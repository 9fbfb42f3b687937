"""Runs a test program built for the web, a page, in headless Chromium, and
carries out the input it asks for (platform/web/simulated_user.js) as the browser's
own trusted input, through WebDriver and the DevTools protocol.

usage: suite.py [--scale S] [--env NAME=VALUE]... PAGE.html [ARG]...
Ends with the program's exit status; 77 when Chromium, its driver or
Selenium is missing."""
import argparse
import pathlib
import sys
import urllib.parse

from chromium import Browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# TKey's values (platform/keys.h).
KEYS = {1: Keys.TAB, 2: Keys.ENTER, 3: Keys.ESCAPE, 4: Keys.SPACE, 5: Keys.ARROW_LEFT, 6: Keys.ARROW_RIGHT,
        7: Keys.ARROW_UP, 8: Keys.ARROW_DOWN}
MODIFIERS = (("shift", Keys.SHIFT), ("ctrl", Keys.CONTROL), ("alt", Keys.ALT))


class Driver:
    def __init__(self, browser):
        self.browser = browser

    def cdp(self, command, **params):
        return self.browser.execute_cdp_cmd(command, params)

    def current(self):
        return self.browser.execute_script("return BQT.current")

    def key(self, request):
        actions = ActionChains(self.browser)
        held = [key for name, key in MODIFIERS if request[name]]
        for key in held:
            actions.key_down(key)
        actions.send_keys(KEYS[request["key"]])
        for key in reversed(held):
            actions.key_up(key)
        actions.perform()

    def type(self, request):
        # One key per character, carrying its text, as a keyboard layout that
        # has the character sends it.
        for character in request["text"]:
            self.cdp("Input.dispatchKeyEvent", type="keyDown", key=character, text=character,
                     unmodifiedText=character)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key=character)

    def paste(self, request):
        # Through the clipboard and Ctrl+V, as the user pastes.
        error = self.browser.execute_async_script(
            "var done = arguments[1]; navigator.clipboard.writeText(arguments[0]).then(() => done(null), done)",
            request["text"])
        if error:
            raise RuntimeError("the clipboard took no text: %s" % error)
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()

    def click(self, request):
        actions = ActionChains(self.browser).move_to_element(self.current())
        (actions.click() if request["left"] else actions.context_click()).perform()

    def accessible(self, request):
        target = self.cdp("Runtime.evaluate", expression="BQT.current")["result"]["objectId"]
        node = self.cdp("Accessibility.getPartialAXTree", objectId=target, fetchRelatives=False)["nodes"][0]
        return node.get(request["property"], {}).get("value", "")

    def run(self):
        while True:
            message = self.browser.execute_async_script("BQT.next(arguments[0])")
            for line in message["output"]:
                print(line, flush=True)
            if "exit" in message:
                return message["exit"]
            request = message["request"]
            reply = getattr(self, request["kind"])(request)
            self.browser.execute_script("BQT.reply(arguments[0])", reply)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scale")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("page")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    query = urllib.parse.urlencode([("arg", arg) for arg in options.args] + [("env", env) for env in options.env])
    url = pathlib.Path(options.page).resolve().as_uri() + "?" + query
    with Browser(scale=options.scale) as browser:
        # A long case runs for a while between two requests.
        browser.set_script_timeout(240)
        browser.execute_cdp_cmd("Browser.grantPermissions",
                                {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        browser.get(url)
        # The program starts a frame after the page has loaded.
        WebDriverWait(browser, 30).until(lambda b: b.execute_script("return typeof BQT != 'undefined'"))
        return Driver(browser).run()


if __name__ == "__main__":
    sys.exit(main())
