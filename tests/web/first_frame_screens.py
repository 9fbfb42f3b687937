"""The screens the page's first frame is checked on (first_frame_test.py),
one for each layout the page's head picks (shell.html's data-layout): a
desktop window and a phone upright and on its side, at a device pixel ratio
of 1 and of 3, a phone's."""
import pathlib

# The layout's selector, a name, and the screen's width, height, device
# pixel ratio and touch.
LAYOUTS = [
    ("html:not([data-layout])", "desktop", 1024, 768, 1, False),
    ('html[data-layout="touch"]', "phone", 360, 740, 3, True),
    ('html[data-layout="touch-wide"]', "phone on its side", 740, 360, 3, True),
]


def open_on(browser, page, width, height, scale, touch):
    """The page (a file) in Chromium on that screen."""
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch})
    browser.get(pathlib.Path(page).as_uri())
