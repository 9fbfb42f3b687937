"""Makes a PNG of the web version's form in headless Chromium; with a phone's
WIDTHxHEIGHT, of the whole page as a phone with a touch screen shows it.

usage: web-screenshot.py OUTPUT.png PAGE.html [WIDTHxHEIGHT]"""
import os
import pathlib
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

output, page = sys.argv[1], os.path.abspath(sys.argv[2])
with Browser(size="800,400") as browser:
    if len(sys.argv) > 3:
        width, height = (int(x) for x in sys.argv[3].split("x"))
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90} if width > height
            else {"type": "portraitPrimary", "angle": 0}})
        browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    browser.get(pathlib.Path(page).as_uri())
    # The program's form, once it has taken the place of the page's first frame.
    WebDriverWait(browser, 10).until(lambda b: b.execute_script("return !document.querySelector('.bq-early')"))
    form = browser.find_element(By.CSS_SELECTOR, ".bq-form:not([hidden])")
    if len(sys.argv) > 3:
        WebDriverWait(browser, 10).until(lambda b: b.execute_script("return !!document.documentElement.dataset.layout"))
        browser.save_screenshot(output)
    else:
        form.screenshot(output)
