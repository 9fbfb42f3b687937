#!/usr/bin/env python3
"""Draw the Brenvik Quilmera icon: a letter tile "A", an arrow, and a tile "D".

Writes resources/brenvik-quilmera.ico (one 32x32 image, 4 bits per pixel),
resources/brenvik-quilmera-small.ico (the title bar's and taskbar's icon at
16, 20 and 24 pixels, 32 bits per pixel with alpha, so that no system scales
the 16-colour image down), resources/brenvik-quilmera.png (32x32 RGBA), and for Linux desktops the same
picture as resources/icons/brenvik-quilmera-N.png at the hicolor sizes and as
resources/icons/brenvik-quilmera.svg, and for the web page's manifest
resources/icons/brenvik-quilmera-192.png and -512.png and a maskable
brenvik-quilmera-maskable.png (the picture inside the safe circle, on the
tile's teal to the edges, for phones that cut icons to a shape). Standard
library only, so the icon can be regenerated on any machine without extra
packages.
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


HICOLOR_SIZES = (16, 24, 48, 64, 128, 256)
WEB_SIZES = (192, 512)
# The maskable icon: 512 pixels, the picture 9 times its size (288 pixels),
# whose corners stay inside the middle circle of 80% a launcher may keep.
MASKABLE_SIZE = 512
MASKABLE_SCALE = 9
# The small icon at 96, 120 and 144 dots per inch.
SMALL_SIZES = (16, 20, 24)


def small_ico_bytes(images):
    """One 32-bit BGRA image per size, each with the AND mask Windows
    still expects (set where fully transparent)."""
    bodies = []
    for pixels in images:
        size = len(pixels)
        xor = bytearray()
        for row in reversed(pixels):
            for r, g, b, a in row:
                xor += bytes((b, g, r, a))
        mask = bytearray()
        for row in reversed(pixels):
            line = bytearray((size + 7) // 8)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    line[x // 8] |= 0x80 >> (x % 8)
            line += b"\0" * (-len(line) % 4)
            mask += line
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                             len(xor) + len(mask), 0, 0, 0, 0)
        bodies.append((size, header + bytes(xor) + bytes(mask)))

    out = struct.pack("<HHH", 0, 1, len(bodies))
    offset = 6 + 16 * len(bodies)
    for size, body in bodies:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32,
                           len(body), offset)
        offset += len(body)
    return out + b"".join(body for _, body in bodies)


def rgba_grid(grid):
    return [[(0, 0, 0, 0) if v is None else PALETTE[v][1] + (255,)
             for v in row] for row in grid]


def resampled(pixels, size):
    """Each new pixel is the area average of the pixels it covers, in
    premultiplied alpha: whole multiples of 32 keep every pixel sharp."""
    if size % SIZE == 0:
        return scaled(pixels, size // SIZE)
    out = []
    for oy in range(size):
        row = []
        for ox in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SIZE):
                wy = overlap(oy, sy, size)
                if not wy:
                    continue
                for sx in range(SIZE):
                    wx = overlap(ox, sx, size)
                    if not wx:
                        continue
                    r, g, b, a = pixels[sy][sx]
                    w = wx * wy * a / 255.0
                    acc[0] += r * w
                    acc[1] += g * w
                    acc[2] += b * w
                    acc[3] += wx * wy * a
            area = (SIZE / size) ** 2
            alpha = acc[3] / area
            if alpha < 0.5:
                row.append((0, 0, 0, 0))
            else:
                cover = acc[3] / 255.0
                row.append(tuple(int(round(c / cover)) for c in acc[:3])
                           + (int(round(alpha)),))
        out.append(row)
    return out


def scaled(pixels, factor):
    """Each pixel a square of factor x factor: what the average gives at a
    whole multiple, without its cost at 512 pixels."""
    return [[pixels[y // factor][x // factor] for x in range(SIZE * factor)]
            for y in range(SIZE * factor)]


def maskable(pixels):
    """The picture in the middle of a square of the tile's teal."""
    background = PALETTE[6][1] + (255,)
    out = [[background] * MASKABLE_SIZE for _ in range(MASKABLE_SIZE)]
    picture = scaled(pixels, MASKABLE_SCALE)
    offset = (MASKABLE_SIZE - len(picture)) // 2
    for y, row in enumerate(picture):
        for x, rgba in enumerate(row):
            if rgba[3]:
                out[offset + y][offset + x] = rgba
    return out


def overlap(o, s, size):
    """Length of source pixel s inside output pixel o, in source units."""
    lo = max(o * SIZE / size, s)
    hi = min((o + 1) * SIZE / size, s + 1)
    return max(0.0, hi - lo)


def svg_text(grid):
    """One rectangle per run of a colour in a row, on a 32x32 grid."""
    rects = []
    for y, row in enumerate(grid):
        x = 0
        while x < SIZE:
            v = row[x]
            end = x
            while end < SIZE and row[end] == v:
                end += 1
            if v is not None:
                r, g, b = PALETTE[v][1]
                rects.append('<rect x="%d" y="%d" width="%d" height="1" '
                             'fill="#%02x%02x%02x"/>' % (x, y, end - x, r, g, b))
            x = end
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, "\n".join(rects)))


def png_bytes(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        for rgba in row:
            raw += bytes(rgba)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    outdir = os.path.join(root, "resources")
    os.makedirs(outdir, exist_ok=True)
    grid = index_map()
    pixels = rgba_grid(grid)
    outputs = [("brenvik-quilmera.ico", ico_bytes(grid)),
               ("brenvik-quilmera-small.ico", small_ico_bytes(
                   [resampled(pixels, size) for size in SMALL_SIZES])),
               ("brenvik-quilmera.png", png_bytes(pixels)),
               ("icons/brenvik-quilmera.svg", svg_text(grid).encode())]
    outputs += [("icons/brenvik-quilmera-%d.png" % size,
                 png_bytes(resampled(pixels, size)))
                for size in HICOLOR_SIZES + WEB_SIZES]
    outputs.append(("icons/brenvik-quilmera-maskable.png",
                    png_bytes(maskable(pixels))))
    os.makedirs(os.path.join(outdir, "icons"), exist_ok=True)
    for name, data in outputs:
        path = os.path.join(outdir, name)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (path, len(data)))


if __name__ == "__main__":
    main()
