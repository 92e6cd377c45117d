#!/usr/bin/env python3
"""Draws the demo package's own branding pictures: the banner logo and the About logo, a white
tick in a blue-green disc. The launcher loads pictures by their content, so these PNG pictures
carry the names the launcher looks for (PREFIX_logo.jpg, PREFIX_AboutLogo.jpg).
Run it to rewrite them in branding/:  python3 make_branding.py
"""
import math
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray(b"\0")
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def logo(size):
    """A disc with a gradient from teal to blue, a light ring and a white tick."""
    r = size / 2 - 1

    def sample(x, y):
        cx, cy = x - size / 2, y - size / 2
        d = math.hypot(cx, cy)
        if d > r:
            return None
        t = (x + y) / (2 * size)
        colour = [int(22 + (40 - 22) * t), int(160 + (92 - 160) * t), int(170 + (190 - 170) * t)]
        if r - 3 * size / 72 < d:
            colour = [210, 240, 245]
        s = size / 72
        tick = min(segment_distance(x, y, 20 * s, 37 * s, 31 * s, 49 * s),
                   segment_distance(x, y, 31 * s, 49 * s, 53 * s, 24 * s))
        if tick < 5 * s:
            colour = [255, 255, 255]
        return colour

    def pixel(x, y):
        acc, n = [0, 0, 0], 0
        for sy in range(3):
            for sx in range(3):
                c = sample(x + (sx + 0.5) / 3, y + (sy + 0.5) / 3)
                if c:
                    n += 1
                    acc = [acc[i] + c[i] for i in range(3)]
        if not n:
            return (0, 0, 0, 0)
        return (acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // 9)

    return pixel


if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "branding")
    write_png(os.path.join(here, "launcher_logo.jpg"), 72, 72, logo(72))
    write_png(os.path.join(here, "launcher_AboutLogo.jpg"), 120, 120, logo(120))
