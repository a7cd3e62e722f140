#!/usr/bin/env python3
"""Writes the program's icon in the hicolor sizes: the splash screen's logo tile (a rounded
blue square with a white head and shoulders) on a transparent background.

    python3 data/desktop/make_icons.py OUTPUT_DIR

writes OUTPUT_DIR/hicolor/NxN/apps/kelvaro.png. The shapes come from the default skins' own
drawing code, so the icon and the splash logo stay one picture.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "skin"))
import make_default_skins as skins  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def icon(size):
    """Rows of RGBA bytes: the logo tile of the splash screen, drawn for `size` pixels."""
    n = size / 96.0
    canvas = skins.Canvas(size, size)
    canvas.gradient((72, 150, 255), skins.ACCENT_DARK)
    skins.person(canvas, size / 2, size / 2 + 2 * n, size * 0.56, skins.WHITE)
    tile = skins.rounded_box(4 * n, 4 * n, size - 4 * n, size - 4 * n, 22 * n)
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            cover = min(1.0, max(0.0, 0.5 - tile(x + 0.5, y + 0.5)))
            r, g, b = canvas.get(x, y)
            row += bytes([int(round(r)), int(round(g)), int(round(b)), int(round(255 * cover))])
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"tEXt", b"Software\0python3 data/desktop/make_icons.py")
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1]
    for size in SIZES:
        folder = os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "kelvaro.png"), size, icon(size))


if __name__ == "__main__":
    main()
