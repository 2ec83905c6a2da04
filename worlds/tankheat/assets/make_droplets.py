#!/usr/bin/env python3
"""Writes the tank streams' droplet textures, waterblu.tga (the blue inlet's
liquid) and wateryel.tga (the yellow one's), byte for byte the same on every
run: a round droplet of 32 x 32 pixels, its lighter middle opaque out to 0.6
of its radius, then the liquid's own colour fading to clear at its rim, so a
droplet drawn over the tank shows the glass and the liquid round it.

The files are uncompressed true-colour TGA with an alpha channel (image type
2, 32 bits a pixel, blue, green, red, alpha), rows from the bottom up, as the
format keeps them by default.

Usage: make_droplets.py [folder]           writes both files (into the script's
                                             own folder when none is given)
       make_droplets.py --check [folder]   exits 1, naming the file, when a
                                             file there differs from what it
                                             would write
"""

import math
import os
import struct
import sys

SIZE = 32
SOLID = 0.6  # of the radius: opaque within, fading to clear beyond

# (file, the liquid's colour at the rim, the lighter colour at the middle)
DROPLETS = (
    ("waterblu.tga", (60, 110, 255), (137, 168, 255)),
    ("wateryel.tga", (255, 220, 40), (255, 233, 117)),
)


def pixel(x, y, rim, middle):
    """(r, g, b, a) of the pixel whose centre is at (x + 0.5, y + 0.5)."""
    half = SIZE / 2
    r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
    if r >= 1:
        return (0, 0, 0, 0)
    if r <= SOLID:
        t = r / SOLID
        rgb = tuple(round(m + (c - m) * t) for m, c in zip(middle, rim))
        return rgb + (255,)
    return tuple(rim) + (round(255 * (1 - r) / (1 - SOLID)),)


def droplet(rim, middle):
    # id length, no colour map, type 2; the colour map fields; origin, size, 32 bits,
    # 8 alpha bits with the rows from the bottom up.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIZE, SIZE, 32, 8)
    rows = bytearray()
    for y in range(SIZE - 1, -1, -1):  # the picture's bottom row first
        for x in range(SIZE):
            r, g, b, a = pixel(x, y, rim, middle)
            rows += bytes((b, g, r, a))
    return header + bytes(rows)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    folder = rest[0] if rest else os.path.dirname(os.path.abspath(__file__))
    faults = 0
    for name, rim, middle in DROPLETS:
        path = os.path.join(folder, name)
        data = droplet(rim, middle)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError as e:
                print(f"FAIL: {path} cannot be read: {e.strerror}")
                faults += 1
                continue
            if not same:
                print(f"FAIL: {path} is not what make_droplets.py writes; run it again")
                faults += 1
        else:
            with open(path, "wb") as f:
                f.write(data)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
