"""The browser engines the page is tested in, behind one small interface:
Chromium and WebKitGTK through Selenium, Firefox ESR through its own
WebDriver BiDi endpoint (firefox.py). Starting one ends the process with 77,
saying why, when the engine or its driver is missing."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from selenium import webdriver
    from selenium.common.exceptions import NoSuchFrameException
    from selenium.webdriver.common.action_chains import ActionChains
except ImportError:
    webdriver = None  # an engine that needs it says so when started

# The WebDriver key codes, the same in classic WebDriver and in BiDi.
TAB, ENTER, ESCAPE, CONTROL = "\ue004", "\ue007", "\ue00c", "\ue009"

# The browser Debian's WebKitGTK ships for its driver, in the machine's own library folder.
WEBKIT_BROWSERS = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))


def not_run(reason):
    print("not run: " + reason, flush=True)
    sys.exit(77)


class Engine:
    """What a test asks of a browser. Elements are the driver's own handles,
    passed to and returned from js(). cannot names the checks this engine
    cannot make, with the reason; unloaded, what js() raises when the page
    it ran in goes away meanwhile (a link followed)."""
    name = ""
    cannot = {}
    unloaded = ()

    def open(self, url):
        raise NotImplementedError

    def js(self, body, *args):
        """Runs a function body with arguments; returns what it returns."""
        raise NotImplementedError

    def click(self, element, dx=0, dy=0):
        """A left click at the element's centre, or that far from it."""
        raise NotImplementedError

    def type(self, element, keys):
        """Keys typed into the element, focused first."""
        raise NotImplementedError

    def keys(self, keys, ctrl=False):
        """Keys typed into whatever has the focus, Ctrl held if asked."""
        raise NotImplementedError

    def errors(self):
        """The console's errors not reported before."""
        raise NotImplementedError

    def requests(self):
        """The addresses asked for since the last forget()."""
        raise NotImplementedError

    def forget(self):
        """Forgets the requests made so far (the page's own loading)."""
        raise NotImplementedError

    def scale(self, factor):
        """An 800x600 viewport at this device pixel ratio; None undoes it."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError


class Selenium(Engine):
    """What classic WebDriver does the same in every engine."""
    unloaded = (NoSuchFrameException,) if webdriver else ()

    def js(self, body, *args):
        return self.driver.execute_script(body, *args)

    def open(self, url):
        self.driver.get(url)

    def click(self, element, dx=0, dy=0):
        if dx or dy:
            ActionChains(self.driver).move_to_element_with_offset(element, dx, dy).click().perform()
        else:
            element.click()

    def type(self, element, keys):
        element.send_keys(keys)

    def keys(self, keys, ctrl=False):
        if ctrl:
            ActionChains(self.driver).key_down(CONTROL).send_keys(keys).key_up(CONTROL).perform()
        else:
            self.driver.switch_to.active_element.send_keys(keys)


class Chromium(Selenium):
    name = "Chromium"
    cannot = {
        "long runs of control codes": "its <input> takes minutes to lay out a megabyte of text holding"
                                      " a control code in every word",
    }

    def __init__(self):
        from chromium import Browser  # ends with 77 when Chromium is missing
        self.browser = Browser()
        self.driver = self.browser.driver

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def requests(self):
        events = [json.loads(entry["message"])["message"] for entry in self.driver.get_log("performance")]
        return [each["params"]["request"]["url"] for each in events if each["method"] == "Network.requestWillBeSent"]

    def forget(self):
        self.driver.get_log("performance")

    def scale(self, factor):
        if factor:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": 800, "height": 600, "deviceScaleFactor": factor, "mobile": False})
        else:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def close(self):
        self.browser.close()


class Xvfb:
    """A private X server on a display it picks itself."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                                         "-nolisten", "tcp", "-noreset"],
                                        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.display = ":" + answer.readline().strip()
        if self.display == ":":
            self.close()
            raise RuntimeError("Xvfb named no display")

    def close(self):
        self.process.terminate()
        self.process.wait()


class WebKit(Selenium):
    name = "WebKitGTK"
    cannot = {
        "console": "WebKitWebDriver speaks classic WebDriver only, which has no console log",
        "requests": "WebKitWebDriver speaks classic WebDriver only, which sees no network",
        "scale": "WebKitWebDriver cannot set the device pixel ratio",
        "undo": "Ctrl+Z undoes nothing in its MiniBrowser, not even the browser's own paste",
        "long runs of control codes": "its <input> takes most of a minute to lay out a megabyte of text"
                                      " holding a control code in every word",
    }

    def __init__(self):
        if not webdriver:
            not_run("python3-selenium is missing (scripts/install-web-deps test installs it)")
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        driver = shutil.which("WebKitWebDriver")
        if not driver or not WEBKIT_BROWSERS:
            not_run("webkit2gtk-driver is missing (scripts/install-web-deps test installs it)")
        if not shutil.which("Xvfb"):
            not_run("Xvfb is missing (scripts/install-web-deps test installs it)")
        # The browser's caches and settings go to a folder removed after.
        self.home = tempfile.mkdtemp()
        self.x = Xvfb()
        env = dict(os.environ, DISPLAY=self.x.display, HOME=self.home, XDG_RUNTIME_DIR=self.home,
                   XDG_CACHE_HOME=self.home + "/cache", XDG_CONFIG_HOME=self.home + "/config",
                   XDG_DATA_HOME=self.home + "/data")
        env.pop("WAYLAND_DISPLAY", None)
        self.service = Service(driver, env=env)
        options = Options()
        options.binary_location = WEBKIT_BROWSERS[-1]
        options.add_argument("--automation")
        try:
            self.service.start()
            self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
            self.driver.set_window_size(800, 600)
        except Exception:
            self.close()
            raise

    def type(self, element, keys):
        # Its driver refuses an empty text, which the others take as a focus.
        if keys:
            element.send_keys(keys)
        else:
            self.js("arguments[0].focus()", element)

    def forget(self):
        pass  # it sees no requests

    def close(self):
        if getattr(self, "driver", None):
            self.driver.quit()
        self.service.stop()
        self.x.close()
        shutil.rmtree(self.home, ignore_errors=True)


def kind(name):
    """The engine's class; started, it drives one browser."""
    if name == "firefox":
        from firefox import Firefox
        return Firefox
    return {"chromium": Chromium, "webkit": WebKit}[name]
