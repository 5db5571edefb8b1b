#!/usr/bin/env python3
"""Draws the program's own pictures: the 32 x 32, 16-colour window icon (a grey and yellow plush
bear on white) and the heart shown beside the record pane.

    python3 tools/make_art.py    # writes assets/plushkeep.ico, assets/plushkeep.png, assets/tyheart.bmp
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Pixel letters: white ground, black outline and eyes, grey fur, silver shading, yellow muzzle,
# ears and belly, olive paw pads, red heart tag.
LETTERS = {".": 15, "k": 0, "g": 8, "s": 7, "y": 11, "o": 3, "r": 9}

BEAR = """
................................
................................
.....kkkk..............kkkk.....
....kggggk............kggggk....
...kggyyggk..........kggyyggk...
...kgyyyygkkkkkkkkkkkkgyyyygk...
...kggyygggggggggggggggggyggk...
....kgggggggggggggggggggggggk...
.....kggggggggggggggggggggk.....
....kgggggggggggggggggggggggk...
....kggggkkggggggggggkkggggk....
....kggggkkggggggggggkkggggk....
....kgggggggggyyyyggggggggk.....
....kggggggggyyyyyyggggggggk....
.....kgggggggyykkyyggggggk......
.....kggggggyyyyyyyygggggk......
......kggggggyykyyygggggk.......
.......kkgggggyyyyggggkk........
.........kkkkggggggkkkk.........
.......kkgggggggggggggkk........
.....kkggggggyyyyyygggggkk......
....kggggggyyyyyyyyyyggggggk....
...kgsggggyyyyyyyyyyyygggsggk...
...kgsgggyyyyyyyyyyyyyygggsgk...
...kgsgggyyyyyrryyyyyyygggsgk...
...kggoogyyyyyrryyyyyyyggoogk...
....kgoogyyyyyyyyyyyyyygooggk...
.....kkkgggyyyyyyyyyyyggkkkk....
.......kggggggggggggggggk.......
......kgoooggkkkkkkggoooggk.....
.......kkkkkk......kkkkkkk......
................................
"""


def icon_rows():
    rows = [line for line in BEAR.strip("\n").split("\n")]
    assert len(rows) == 32, len(rows)
    out = []
    for line in rows:
        line = line.ljust(32, ".")[:32]
        out.append([LETTERS[c] for c in line])
    return out


def write_icon(path):
    rows = icon_rows()
    xor = bytearray()
    for row in reversed(rows):  # bottom-up, two pixels a byte
        for x in range(0, 32, 2):
            xor.append((row[x] << 4) | row[x + 1])
    and_mask = bytes(32 * 4)  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(and_mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    image = header + palette + bytes(xor) + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22)
    data = directory + image
    assert len(data) == 766, len(data)
    with open(path, "wb") as f:
        f.write(data)


def write_icon_png(path):
    """The same 32 x 32 bear as a PNG, for the desktop's icon theme."""
    rows = icon_rows()
    raw = b"".join(b"\x00" + bytes(c for i in row for c in PALETTE[i]) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def inside_heart(x, y):
    # The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, on -1.3..1.3 across.
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def write_heart(path, width=89, height=97):
    pixels = []
    for py in range(height):
        row = []
        for px in range(width):
            x = (px + 0.5 - width / 2) / (width / 2) * 1.35
            y = -((py + 0.5 - height * 0.47) / (height / 2)) * 1.45
            if inside_heart(x, y):
                # A soft highlight towards the upper left.
                d = math.hypot(x + 0.45, y - 0.55)
                shade = max(0.0, 1.0 - d / 1.6)
                r = 200 + int(55 * shade)
                g = 16 + int(90 * shade * shade)
                b = 48 + int(90 * shade * shade)
                edge = not all(inside_heart(x + dx, y + dy) for dx, dy in
                               ((0.04, 0), (-0.04, 0), (0, 0.04), (0, -0.04)))
                row.append((120, 0, 24) if edge else (r, g, b))
            else:
                row.append((255, 255, 255))
        pixels.append(row)
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for (r, g, b) in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        body += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + bytes(body))


if __name__ == "__main__":
    os.makedirs(ASSETS, exist_ok=True)
    write_icon(os.path.join(ASSETS, "plushkeep.ico"))
    write_icon_png(os.path.join(ASSETS, "plushkeep.png"))
    write_heart(os.path.join(ASSETS, "tyheart.bmp"))
