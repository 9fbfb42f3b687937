"""The page's pack step (platform/web/pack_page.py) refuses a page whose
BQ.kinds lacks a maker for a kind the backend's table names, and leaves the
page as it was; with every maker there it packs.

usage: pack_page_test.py SOURCE_DIR   (writes only in the folder it runs in)"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(sys.argv.pop(1), "platform", "web"))
import kind_makers  # noqa: E402
import pack_page  # noqa: E402

PAGE = """<html><head><meta http-equiv="Content-Security-Policy" content="script-src 'unsafe-inline'"></head>
<body><main><!-- early form --></main>
<script>var BQ = {kinds: {%s}}; var wasm = "data:application/octet-stream;base64,AAAA";</script></body></html>
"""


def page(kinds, left_out="nothing"):
    # Each maker names the one left out where it is no key of BQ.kinds: in a
    # comment, a string and an object of its own.
    body = "function(owner) { // {%s: no\n return {text: ', %s: ', %s: owner}; }" % ((left_out,) * 3)
    return PAGE % ", ".join("%s: %s" % (name, body) for name in kinds if name != left_out)


class PackPage(unittest.TestCase):
    def pack(self, text):
        with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
            path = os.path.join(folder, "page.html")
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
            try:
                pack_page.main(path)
                return None
            except SystemExit as exit:
                with open(path, encoding="utf-8") as packed:
                    self.assertEqual(packed.read(), text)
                return str(exit.code)

    def test_a_kind_without_its_maker_fails(self):
        kinds = kind_makers.table_kinds()
        self.assertIsNone(self.pack(page(kinds)))
        for name in kinds:
            with self.subTest(name):
                self.assertRegex(self.pack(page(kinds, name)) or "", r"no maker in BQ\.kinds .* %s\b" % name)


if __name__ == "__main__":
    unittest.main()
