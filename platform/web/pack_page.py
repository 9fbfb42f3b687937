"""Packs a linked page: python3 pack_page.py PAGE.html [EARLY.html EARLY.js]

The linker leaves the program's code in the page's script, as a base64 data:
URL. That string is most of the page, and a phone reads and parses it before
it shows anything: it goes out of the script, gzipped, into a data block.
The script waits gzipped in a data block too. Once the page has drawn its
first frame, its head unpacks the script and runs it, which has the code
unpacked and compiled off the main thread (shell.html). Then the page's
Content-Security-Policy runs only the page's own scripts: each is named by
its SHA-256 in place of 'unsafe-inline'.

EARLY is the program's main form as the page shows it from its first paint,
which the program takes over when it starts (early_form.cpp writes it at
build time): its style goes in the page's head, its markup in the page's
main landmark. EARLY.js, the script that keeps what the user does in it
before then, goes in the head after the style.

Every kind the backend's table of kinds names (widgets.cpp) must have its
maker in the page's BQ.kinds (widgets.js), or the page is not packed."""
import base64
import gzip
import hashlib
import re
import sys

from kind_makers import missing_makers

DATA_URL = re.compile(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"')
SCRIPT = re.compile(r"<script>(.*?)</script>", re.S)
EARLY = "<!-- early form -->"
STYLE = re.compile(r"<style>.*?</style>\n?", re.S)


def fail(page, why):
    sys.exit("%s: %s" % (page, why))


def sha256(script):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(script.encode("utf-8")).digest()).decode("ascii")


def main(page, early=None, early_script=None):
    with open(page, encoding="utf-8") as source:
        text = source.read()
    programs = [script for script in SCRIPT.findall(text) if DATA_URL.search(script)]
    if len(programs) != 1 or len(DATA_URL.findall(programs[0])) != 1:
        fail(page, "not one program in the page's scripts")
    script = DATA_URL.sub('"data:application/octet-stream;base64,"', programs[0])
    missing = missing_makers(script)
    if missing:
        fail(page, "no maker in BQ.kinds (widgets.js) for %s, named in widgets.cpp's kinds" % ", ".join(missing))
    # No time in the gzip header: the same program gives the same page.
    blocks = "\n".join('<script type="application/gzip" id="%s">%s</script>' % (
        name, base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")) for name, data in (
        ("bq-program", base64.b64decode(DATA_URL.search(programs[0]).group(1))), ("bq-script", script.encode("utf-8"))))
    text = SCRIPT.sub(lambda match: match.group(0) if match.group(1) != programs[0] else blocks, text)
    if text.count(EARLY) != 1 or text.count("</head>") != 1:
        fail(page, "no place for the early form")
    form = ""
    if early:
        with open(early, encoding="utf-8") as source:
            form = source.read()
        style = STYLE.search(form)
        if not style:
            fail(early, "no style")
        with open(early_script, encoding="utf-8") as source:
            held = "<script>\n%s</script>\n" % source.read()
        text = text.replace("</head>", style.group(0) + held + "</head>")
        form = STYLE.sub("", form).strip()
    text = text.replace(EARLY, form)
    if text.count("script-src 'unsafe-inline'") != 1:
        fail(page, "no script-src 'unsafe-inline' to name the scripts in")
    hashes = " ".join(map(sha256, SCRIPT.findall(text) + [script]))
    text = text.replace("script-src 'unsafe-inline'", "script-src " + hashes)
    with open(page, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
