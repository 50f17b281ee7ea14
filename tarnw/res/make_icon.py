#!/usr/bin/env python3
"""Draws the bar's icon (a docked bar over a page with a lens) and writes tarnw.ico.

Run it again after changing the drawing: python3 make_icon.py tarnw.ico
"""
import struct
import sys


def draw(size):
    """Returns size*size RGBA pixels, top row first."""
    s = size / 32.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, rgba):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = rgba

    navy, blue, white, grey = (20, 40, 110, 255), (60, 110, 200, 255), (250, 250, 250, 255), (150, 150, 150, 255)
    yellow, dark = (250, 200, 40, 255), (40, 40, 40, 255)
    fill(0, 0, 32, 9, navy)              # the bar docked at the top edge
    fill(2, 2, 8, 7, yellow)             # its buttons
    fill(10, 2, 22, 7, white)            # its combo box
    fill(24, 2, 30, 7, yellow)
    fill(5, 11, 25, 31, grey)            # a page below it
    fill(6, 12, 24, 30, white)
    for row in range(14, 29, 3):         # lines of text
        fill(8, row, 22, row + 1, blue)
    cx, cy, r = 21 * s, 21 * s, 6 * s    # the lens
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if r - 1.6 * s <= d <= r:
                px[y][x] = dark
    for i in range(int(6 * s)):          # its handle
        for w in range(max(1, int(2 * s))):
            x, y = int(25 * s) + i + w, int(25 * s) + i
            if x < size and y < size:
                px[y][x] = dark
    return px


def icon_image(size):
    px = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(px):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + xor + mask


def main(out):
    sizes = [32, 16]
    images = [icon_image(n) for n in sizes]
    data = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, img in zip(sizes, images):
        data += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(out, 'wb') as f:
        f.write(data + b''.join(images))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tarnw.ico')
