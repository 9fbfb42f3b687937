"""Makes a PNG of the web version's form in headless Chromium.

usage: web-screenshot.py OUTPUT.png PAGE.html"""
import os
import pathlib
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

output, page = sys.argv[1], os.path.abspath(sys.argv[2])
with Browser(size="800,400") as browser:
    browser.get(pathlib.Path(page).as_uri())
    browser.find_element(By.CSS_SELECTOR, ".bq-form:not([hidden])").screenshot(output)
