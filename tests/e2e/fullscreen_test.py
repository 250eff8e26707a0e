#!/usr/bin/python3
"""Full screen on an X server without a window manager: runs the program
with fullscreen.script and, at each "check" the script prints, compares the
real X window (xwininfo) with what it must be and with the picture the
program drew just before.

usage: xvfb-run -s "-screen 0 800x1400x24" fullscreen_test.py PROGRAM SCRIPT SHOTS
"""
import re
import struct
import subprocess
import sys
import zlib

WINDOW = (720, 1280)
DESKTOP = (800, 1400)


def read_png(path):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        prev = line
    return width, height, rows


def black_share(rows):
    """The share of pixels that are black: what lies outside the window."""
    black = total = 0
    for row in rows[::4]:
        for x in range(0, len(row), 12):
            total += 1
            black += row[x] < 8 and row[x + 1] < 8 and row[x + 2] < 8
    return black / total


def x_window():
    """The size and place of the program's X window; zeros when there is none."""
    out = subprocess.run(["xwininfo", "-name", "Layer Solitaire"], capture_output=True, text=True).stdout

    def field(name):
        m = re.search(name + r":\s+(-?\d+)", out)
        return int(m.group(1)) if m else 0
    return (field("Width"), field("Height")), (field("Absolute upper-left X"), field("Absolute upper-left Y"))


def main():
    program, script, shots = sys.argv[1:4]
    run = subprocess.Popen([program, "--script", script, "--shots", shots, "--size", "%dx%d" % WINDOW],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failures, shot, checks, windowed_at = [], None, 0, None
    for line in run.stdout:
        sys.stdout.write(line)
        m = re.match(r"SCRIPT shot (\S+) \((\d+)x(\d+)\)", line)
        if m:
            shot = m.group(1)
        m = re.match(r"SCRIPT check (\w+)", line)
        if not m:
            continue
        checks += 1
        want = DESKTOP if m.group(1) == "desktop" else WINDOW
        size, at = x_window()
        if m.group(1) == "windowed":
            windowed_at = windowed_at or at
        where = windowed_at if m.group(1) == "windowed" else (0, 0)
        if (size, at) != (want, where):
            failures.append(f"{m.group(1)}: the X window is {size} at {at}, not {want} at {where}")
        width, height, rows = read_png(shot)
        if (width, height) != size:
            failures.append(f"{shot}: drawn at {width}x{height} for a window of {size}")
        if black_share(rows) > 0.005:
            failures.append(f"{shot}: {black_share(rows):.0%} of the picture is outside the window")
    code = run.wait()
    if code != 0:
        failures.append(f"the program ended with status {code}")
    if checks != 3:
        failures.append(f"{checks} of the script's 3 checks ran")
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
