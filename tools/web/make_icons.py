#!/usr/bin/env python3
"""Draws the game's icons: two cards on green felt.

usage: make_icons.py OUTPUT_DIR
       make_icons.py --hicolor ICONS_DIR NAME

The first form draws the browser build's home-screen icons; the second the
desktop's, ICONS_DIR/<size>x<size>/apps/NAME.png at the hicolor theme's sizes.
The first writes icon-192.png and icon-512.png (rounded corners) and
icon-maskable-512.png (full bleed, the cards inside the central safe circle
that phones keep when they cut the icon to their own shape). Shapes are signed
distances, so their edges are smooth without supersampling; plain Python, no
image library.
"""
import math
import os
import struct
import sys
import zlib

FELT_MIDDLE = (31, 122, 66)
FELT_EDGE = (12, 74, 37)
CARD_BACK = (170, 32, 44)
CARD_BACK_LINE = (236, 210, 160)
CARD_FACE = (250, 249, 244)
PIP = (205, 30, 42)


def rounded_box(x, y, half_w, half_h, radius):
    qx = abs(x) - half_w + radius
    qy = abs(y) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def diamond(x, y, half_w, half_h):
    # Close to the true distance near the edge, which is all the edge needs.
    k = math.hypot(1.0 / half_w, 1.0 / half_h)
    return (abs(x) / half_w + abs(y) / half_h - 1.0) / k


def rotate(x, y, cx, cy, degrees):
    a = math.radians(degrees)
    dx, dy = x - cx, y - cy
    return dx * math.cos(a) + dy * math.sin(a), -dx * math.sin(a) + dy * math.cos(a)


def cover(distance, pixel):
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def mix(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def pixel_colour(u, v, pixel, content_scale):
    """Colour and alpha at (u, v) in [0, 1] of the icon; content_scale shrinks the cards."""
    r = math.hypot(u - 0.5, v - 0.45) / 0.75
    colour = mix(FELT_MIDDLE, FELT_EDGE, min(1.0, r * r * 1.6))
    # The cards in their own frame, shrunk about the centre for the safe zone.
    x = (u - 0.5) / content_scale + 0.5
    y = (v - 0.5) / content_scale + 0.5
    p = pixel / content_scale

    # The back card, turned left, with a light frame line.
    bx, by = rotate(x, y, 0.40, 0.52, -14.0)
    d = rounded_box(bx, by, 0.19, 0.27, 0.035)
    shadow = rounded_box(bx - 0.012, by - 0.02, 0.19, 0.27, 0.035)
    colour = mix(colour, (0, 0, 0), 0.35 * min(1.0, max(0.0, -shadow / 0.05 + 0.6)) * (1 - cover(d, p)))
    colour = mix(colour, CARD_BACK, cover(d, p))
    frame = abs(rounded_box(bx, by, 0.15, 0.23, 0.02)) - 0.008
    colour = mix(colour, CARD_BACK_LINE, cover(frame, p) * cover(d, p))

    # The face card on top, turned right, with a soft shadow and a red diamond.
    fx, fy = rotate(x, y, 0.60, 0.50, 9.0)
    d = rounded_box(fx, fy, 0.19, 0.27, 0.035)
    shadow = rounded_box(fx + 0.02, fy - 0.025, 0.19, 0.27, 0.035)
    colour = mix(colour, (0, 0, 0), 0.4 * min(1.0, max(0.0, -shadow / 0.06 + 0.5)) * (1 - cover(d, p)))
    colour = mix(colour, CARD_FACE, cover(d, p))
    colour = mix(colour, PIP, cover(diamond(fx, fy, 0.085, 0.13), p))
    for cx, cy in ((-0.135, -0.2), (0.135, 0.2)):
        colour = mix(colour, PIP, cover(diamond(fx - cx, fy - cy, 0.028, 0.042), p))
    return colour


def draw(size, rounded, content_scale):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])  # PNG filter: none
        v = (j + 0.5) / size
        for i in range(size):
            u = (i + 0.5) / size
            colour = pixel_colour(u, v, pixel, content_scale)
            alpha = 1.0
            if rounded:
                alpha = cover(rounded_box(u - 0.5, v - 0.5, 0.5, 0.5, 0.18), pixel)
            row += bytes(int(round(max(0.0, min(255.0, c)))) for c in colour)
            row.append(int(round(alpha * 255)))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The desktop's icon sizes (the hicolor theme's usual ones).
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--hicolor":
        out, name = sys.argv[2], sys.argv[3]
        for size in HICOLOR_SIZES:
            write(os.path.join(out, f"{size}x{size}", "apps", name + ".png"), draw(size, True, 1.0))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for name, size, rounded, scale in (("icon-192.png", 192, True, 1.0),
                                       ("icon-512.png", 512, True, 1.0),
                                       ("icon-maskable-512.png", 512, False, 0.78)):
        write(os.path.join(out, name), draw(size, rounded, scale))


if __name__ == "__main__":
    main()
