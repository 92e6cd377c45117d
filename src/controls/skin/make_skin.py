#!/usr/bin/env python3
"""Draws the flat command button's skin: a strip of five cells of 18 x 21 pixels (normal, pressed,
disabled, hover, default/focused), once at scale 1 and once at scale 2 for high-density screens.

Each cell is a rounded rectangle (radius 3, so the curve stays inside the 3 x 3 corners of the
nine-slice drawing) with a one-pixel border and a vertical gradient; the area outside the curve is
transparent so the button sits well on light and dark backdrops. Run it to rewrite the PNG files
beside it:  python3 make_skin.py
"""
import os
import struct
import zlib

CELL_W, CELL_H, RADIUS = 18, 21, 3.0

# (border, inner ring or None, gradient top, gradient bottom), colours as (r, g, b)
CELLS = [
    ((122, 138, 160), None, (255, 255, 255), (226, 231, 238)),             # 0 normal
    ((86, 108, 138), None, (200, 210, 223), (235, 240, 246)),              # 1 pressed
    ((196, 198, 202), None, (244, 244, 244), (236, 236, 236)),             # 2 disabled
    ((70, 130, 200), None, (255, 255, 255), (214, 230, 248)),              # 3 hover
    ((40, 100, 180), (160, 196, 238), (255, 255, 255), (226, 231, 238)),   # 4 default / focused
]


def rounded_distance(px, py, w, h, r):
    """Signed distance from a point to the rounded rectangle (0, 0, w, h); negative inside."""
    qx = abs(px - w / 2) - (w / 2 - r)
    qy = abs(py - h / 2) - (h / 2 - r)
    outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
    return outside + min(max(qx, qy), 0.0) - r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def cell_pixel(index, lx, ly):
    """Colour and coverage of the point (lx, ly) in logical cell coordinates."""
    border, ring, top, bottom = CELLS[index]
    d = rounded_distance(lx, ly, CELL_W, CELL_H, RADIUS)
    if d > 0:
        return None
    depth = -d
    if depth < 1.0:
        return border
    if ring is not None and depth < 2.0:
        return ring
    t = min(max((ly - 1.0) / (CELL_H - 2.0), 0.0), 1.0)
    return mix(top, bottom, t)


def render(scale, samples=4):
    width, height = CELL_W * 5 * scale, CELL_H * scale
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            index = x // (CELL_W * scale)
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    lx = ((x % (CELL_W * scale)) + (sx + 0.5) / samples) / scale
                    ly = (y + (sy + 0.5) / samples) / scale
                    c = cell_pixel(index, lx, ly)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            n = samples * samples
            if covered:
                row += bytes(int(round(acc[i] / covered)) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(int(round(255 * covered / n)))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for scale, name in ((1, "xpcmdbutton.png"), (2, "xpcmdbutton@2x.png")):
        write_png(os.path.join(here, name), *render(scale))
