"""Debian's headless Chromium through Selenium, with a fresh profile in a
temporary folder and nothing of its own on the network. Exits with 77 when
Chromium, its driver or Selenium is missing."""
import shutil
import sys
import tempfile

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    print("not run: python3-selenium is missing (scripts/install-web-deps test installs it)")
    sys.exit(77)

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
if not CHROMIUM or not DRIVER:
    print("not run: chromium or chromium-driver is missing (scripts/install-web-deps test installs them)")
    sys.exit(77)


class Browser:
    """with Browser() as browser: a WebDriver, its profile removed after."""

    def __init__(self, size="800,600", scale=None):
        self.profile = tempfile.mkdtemp()
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        flags = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--window-size=" + size]
        if scale:
            flags.append("--force-device-scale-factor=%s" % scale)
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def __enter__(self):
        return self.driver

    def __exit__(self, *error):
        self.close()

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
