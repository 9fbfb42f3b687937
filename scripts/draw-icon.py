#!/usr/bin/env python3
"""Draw the Brenvik Quilmera icon: a letter tile "A", an arrow, and a tile "D".

Writes resources/brenvik-quilmera.ico (one 32x32 image, 4 bits per pixel)
and resources/brenvik-quilmera.png (32x32 RGBA). Standard library only, so
the icon can be regenerated on any machine without extra packages.
"""

import os
import struct
import zlib

# The 16-colour Windows VGA palette; the ICO stores exactly this table,
# so palette indices below are also the 4-bit pixel values.
PALETTE = [
    ("black", (0, 0, 0)),
    ("maroon", (128, 0, 0)),
    ("green", (0, 128, 0)),
    ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)),
    ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)),
    ("silver", (192, 192, 192)),
    ("gray", (128, 128, 128)),
    ("red", (255, 0, 0)),
    ("lime", (0, 255, 0)),
    ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)),
    ("fuchsia", (255, 0, 255)),
    ("aqua", (0, 255, 255)),
    ("white", (255, 255, 255)),
]

TRANSPARENT = "."
LEGEND = {
    "k": "black",
    "t": "teal",
    "w": "white",
    "N": "navy",
    "r": "red",
    "y": "yellow",
}

PIXELS = """
...kkkkkkkkkkkkkkkkkkkkkkkkkk...
.kkttttttttttttttttttttttttttkk.
kkttttttttttttttttttttttttttttkk
kttttttttttttttttttttttttttttttk
ktttkkkkkkkkkkttttkkkkkkkkkktttk
kttkkwwwwwwwwkkttkkwwwwwwwwkkttk
kttkwwwNNNNwwwkttkwrrrrrrwwwkttk
kttkwwNNNNNNwwkttkwrrrrrrrwwkttk
kttkwNNNwwNNNwkttkwrrwwwrrrwkttk
kttkwNNwwwwNNwkttkwrrwwwwrrwkttk
kttkwNNwwwwNNwkttkwrrwwwwrrwkttk
kttkwNNNNNNNNwkttkwrrwwwwrrwkttk
kttkwNNNNNNNNwkttkwrrwwwwrrwkttk
kttkwNNwwwwNNwkttkwrrwwwrrrwkttk
kttkwNNwwwwNNwkttkwrrrrrrrwwkttk
kttkwNNwwwwNNwkttkwrrrrrrwwwkttk
kttkkwwwwwwwwkkttkkwwwwwwwwkkttk
ktttkkkkkkkkkkttttkkkkkkkkkktttk
kttttttttttttttttttttttttttttttk
kttttttttttttttttttkkttttttttttk
ktttttttttttttttttkyykkttttttttk
ktttttttttttttttttkyyyykkttttttk
ktttkkkkkkkkkkkkkkkyyyyyykkttttk
kttkyyyyyyyyyyyyyyyyyyyyyyyktttk
kttkyyyyyyyyyyyyyyyyyyyyyyyykttk
kttkyyyyyyyyyyyyyyyyyyyyyyyktttk
ktttkkkkkkkkkkkkkkkyyyyyykkttttk
ktttttttttttttttttkyyyykkttttttk
ktttttttttttttttttkyykkttttttttk
kktttttttttttttttttkktttttttttkk
.kkttttttttttttttttttttttttttkk.
...kkkkkkkkkkkkkkkkkkkkkkkkkk...
""".strip("\n").split("\n")

SIZE = 32


def index_map():
    """Palette index per pixel, or None where the icon is transparent."""
    names = [name for name, _ in PALETTE]
    if len(PIXELS) != SIZE or any(len(row) != SIZE for row in PIXELS):
        raise SystemExit("pixel map must be %dx%d" % (SIZE, SIZE))
    grid = []
    for row in PIXELS:
        out = []
        for ch in row:
            if ch == TRANSPARENT:
                out.append(None)
            elif ch in LEGEND:
                out.append(names.index(LEGEND[ch]))
            else:
                raise SystemExit("unknown pixel character %r" % ch)
        grid.append(out)
    return grid


def ico_bytes(grid):
    # XOR bitmap: two pixels per byte, high nibble first, bottom row first.
    # 32 pixels make 16 bytes, already a multiple of 4, so no row padding.
    xor = bytearray()
    for row in reversed(grid):
        line = bytearray()
        for x in range(0, SIZE, 2):
            hi = row[x] or 0
            lo = row[x + 1] or 0
            line.append((hi << 4) | lo)
        line += b"\0" * (-len(line) % 4)
        xor += line
    # AND mask: 1 bit per pixel, set where transparent, rows padded to 4 bytes.
    mask = bytearray()
    for row in reversed(grid):
        line = bytearray((SIZE + 7) // 8)
        for x, v in enumerate(row):
            if v is None:
                line[x // 8] |= 0x80 >> (x % 8)
        line += b"\0" * (-len(line) % 4)
        mask += line

    # biHeight covers XOR and AND halves together, as icons require.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0)
                       for _, (r, g, b) in PALETTE)
    image = header + colours + bytes(xor) + bytes(mask)

    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4,
                        len(image), 6 + 16)
    return icondir + entry + image


def png_bytes(grid):
    raw = bytearray()
    for row in grid:
        raw.append(0)  # filter type: none
        for v in row:
            if v is None:
                raw += b"\0\0\0\0"
            else:
                raw += bytes(PALETTE[v][1]) + b"\xff"

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    outdir = os.path.join(root, "resources")
    os.makedirs(outdir, exist_ok=True)
    grid = index_map()
    for name, data in (("brenvik-quilmera.ico", ico_bytes(grid)),
                       ("brenvik-quilmera.png", png_bytes(grid))):
        path = os.path.join(outdir, name)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (path, len(data)))


if __name__ == "__main__":
    main()
