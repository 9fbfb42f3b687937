"""Packs a linked page: python3 pack_page.py PAGE.html

The linker leaves the program's code in the page's one script, as a base64
data: URL. That string is most of the page, and a phone reads and parses it
before it shows anything: it goes out of the script, gzipped, into a data
block before it, which application.js unpacks. Then the page's
Content-Security-Policy runs only that script: it is named by its SHA-256 in
place of 'unsafe-inline'."""
import base64
import gzip
import hashlib
import re
import sys

DATA_URL = re.compile(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"')
SCRIPT = re.compile(r"<script>(.*)</script>", re.S)


def fail(page, why):
    sys.exit("%s: %s" % (page, why))


def main(page):
    with open(page, encoding="utf-8") as source:
        text = source.read()
    scripts = SCRIPT.findall(text)
    if len(scripts) != 1:
        fail(page, "not one inline script")
    urls = DATA_URL.findall(scripts[0])
    if len(urls) != 1:
        fail(page, "not one program in the script")
    # No time in the gzip header: the same program gives the same page.
    program = gzip.compress(base64.b64decode(urls[0]), 9, mtime=0)
    script = DATA_URL.sub('"data:application/octet-stream;base64,"', scripts[0])
    digest = base64.b64encode(hashlib.sha256(script.encode("utf-8")).digest()).decode("ascii")
    block = '<script type="application/gzip" id="bq-program">%s</script>\n' % base64.b64encode(program).decode("ascii")
    text = SCRIPT.sub(lambda _: block + "<script>" + script + "</script>", text)
    if text.count("script-src 'unsafe-inline'") != 1:
        fail(page, "no script-src 'unsafe-inline' to name the script in")
    text = text.replace("script-src 'unsafe-inline'", "script-src 'sha256-%s'" % digest)
    with open(page, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main(sys.argv[1])
