#!/usr/bin/env python3
"""Draws the About box's two pictures and writes them as 256-colour bitmaps.

about_picture.bmp (192 x 169): a tarn below the mountains with its village on the shore,
a reading lens held over the water. about_emblem.bmp (86 x 52): the bar docked over a page,
with the lens. Both are the sizes their controls have with the dialog's font, so they are
shown pixel for pixel.

Run it again after changing the drawing: python3 make_about_bitmaps.py
"""
import math
import os
import struct

SUPERSAMPLE = 3


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def ridge(x, waves, base):
    """Height of a mountain ridge at x (0..1): a few fixed sine waves."""
    return base + sum(a * math.sin(f * x * math.tau + p) for a, f, p in waves)


# --- the tarn ---------------------------------------------------------------------------

FAR = ([(0.05, 1.3, 0.4), (0.03, 3.1, 1.9), (0.012, 7.3, 0.2)], 0.36)
NEAR = ([(0.07, 0.9, 2.2), (0.025, 4.2, 0.7), (0.01, 11.0, 1.3)], 0.47)
SHORE = 0.60  # the water line, as a fraction of the height


def sky(y):
    return mix((32, 64, 140), (250, 214, 160), smooth(0.0, SHORE, y))


def mountains(x, y):
    """The land above the water line, or None for the sky."""
    far = ridge(x, *FAR)
    near = ridge(x, *NEAR)
    if y >= near:
        shade = smooth(near, SHORE, y)
        colour = mix((58, 82, 96), (34, 70, 48), shade)
        if y < near + 0.025 and near < 0.43:
            colour = mix((235, 240, 245), colour, (y - near) / 0.025)
        return colour
    if y >= far:
        colour = mix((118, 128, 160), (92, 108, 140), smooth(far, near, y))
        if y < far + 0.04 and far < 0.33:
            colour = mix((250, 250, 252), colour, (y - far) / 0.04)
        return colour
    return None


SUN = (0.74, 0.24, 0.06)


def above_water(x, y):
    land = mountains(x, y)
    if land is not None:
        return land
    d = math.hypot(x - SUN[0], (y - SUN[1]) * 169 / 192)
    glow = max(0.0, 1.0 - d / (SUN[2] * 3.0)) ** 2
    colour = mix(sky(y), (255, 240, 200), glow)
    if d < SUN[2]:
        colour = mix((255, 246, 214), colour, smooth(SUN[2] * 0.85, SUN[2], d))
    return colour


HOUSES = [  # left, width, wall height, roof height, wall colour
    (0.08, 0.07, 0.045, 0.035, (236, 226, 200)),
    (0.17, 0.09, 0.055, 0.04, (214, 160, 120)),
    (0.29, 0.06, 0.04, 0.03, (240, 236, 222)),
    (0.83, 0.08, 0.05, 0.04, (226, 206, 170)),
]


def village(x, y):
    """The houses on the near shore, or None."""
    for left, width, wall, roof, colour in HOUSES:
        if not (left <= x <= left + width):
            continue
        base = SHORE + 0.012
        if base - wall <= y <= base:
            u = (x - left) / width
            if 0.3 < u < 0.5 and base - wall * 0.75 < y < base - wall * 0.35:
                return (255, 214, 96)  # a lit window
            return colour
        top = base - wall - roof
        half = width / 2 + 0.008
        if top <= y < base - wall and abs(x - (left + width / 2)) <= half * (y - top) / roof:
            return (150, 52, 40)
    return None


def scene(x, y):
    house = village(x, y)
    if house is not None:
        return house
    if y < SHORE:
        return above_water(x, y)
    if y > 0.93:
        return mix((70, 120, 50), (40, 84, 34), smooth(0.93, 1.0, y))  # the near bank
    # The water mirrors the land, darker and rippled.
    depth = (y - SHORE) / (0.93 - SHORE)
    ripple = 0.006 * math.sin(y * 260.0) * (0.3 + depth)
    mirrored = above_water(x + ripple, SHORE - (y - SHORE) * 1.1)
    colour = mix(mirrored, (24, 52, 92), 0.35 + 0.35 * depth)
    if math.sin(y * 310.0 + math.sin(x * 40.0) * 2.0) > 0.96 and math.sin(x * 23.0 + y * 90.0) > 0.3:
        colour = mix(colour, (235, 235, 240), 0.4)  # glints
    return colour


LENS = (0.33, 0.63, 0.17)  # centre and radius, in fractions of the width
MAGNIFY = 1.8


def tarn(x, y, aspect):
    """The picture with the lens; x and y are fractions of the width and the height."""
    cx, cy, r = LENS
    dx, dy = x - cx, (y - cy) * aspect
    d = math.hypot(dx, dy)
    # The handle, towards the bottom right.
    hx, hy = dx - r * 0.72, dy - r * 0.72
    along = (hx + hy) / math.sqrt(2)
    across = (hx - hy) / math.sqrt(2)
    if 0 <= along <= r * 1.1 and abs(across) <= r * 0.16:
        return mix((120, 70, 36), (60, 30, 14), abs(across) / (r * 0.16))
    if d < r * 0.9:
        colour = scene(cx + dx / MAGNIFY, cy + dy / MAGNIFY / aspect)
        light = max(0.0, 1.0 - math.hypot(dx + r * 0.4, dy + r * 0.4) / (r * 0.6))
        return mix(colour, (255, 255, 255), light * 0.35)
    if d < r:
        edge = (d - r * 0.9) / (r * 0.1)
        return mix((230, 232, 236), (110, 114, 122), edge)
    return scene(x, y)


# --- the emblem -------------------------------------------------------------------------

def rounded_box(x, y, left, top, right, bottom, radius):
    qx = max(left + radius - x, 0.0, x - (right - radius))
    qy = max(top + radius - y, 0.0, y - (bottom - radius))
    return math.hypot(qx, qy) <= radius


def emblem(x, y, aspect):
    """The bar docked over a page, with the lens; x and y in fractions, y scaled by aspect."""
    py = y * aspect  # the same units as x
    if not rounded_box(x, py, 0.0, 0.0, 1.0, aspect, 0.08):
        return (212, 208, 200)  # the dialog's face, outside the plate's corners
    colour = mix((70, 110, 190), (24, 44, 110), y)  # the plate
    if rounded_box(x, py, 0.18, 0.14, 0.70, aspect - 0.05, 0.02):  # the page
        colour = (250, 250, 246)
        for row in range(5):
            top = 0.22 + row * 0.055
            width = 0.40 if row % 2 == 0 else 0.30
            if 0.24 <= x <= 0.24 + width and top <= py <= top + 0.022:
                colour = (60, 96, 170)
    if py < 0.11:  # the docked bar with its buttons and box
        colour = (18, 30, 80)
        if 0.025 < py < 0.085:
            if 0.05 < x < 0.15 or 0.80 < x < 0.90 or 0.91 < x < 0.97:
                colour = (250, 200, 40)
            elif 0.18 < x < 0.74:
                colour = (244, 244, 244)
    cx, cy, r = 0.66, 0.36, 0.13
    dx, dy = x - cx, py - cy
    d = math.hypot(dx, dy)
    hx, hy = dx - r * 0.7, dy - r * 0.7
    along, across = (hx + hy) / math.sqrt(2), (hx - hy) / math.sqrt(2)
    if 0 <= along <= r * 1.2 and abs(across) <= r * 0.2:
        return mix((250, 200, 40), (150, 100, 10), abs(across) / (r * 0.2))
    if d < r * 0.78:
        return mix(colour, (200, 230, 255), 0.35)
    if d < r:
        return mix((250, 250, 250), (140, 146, 156), (d - r * 0.78) / (r * 0.22))
    return colour


# --- pixels, colours and the file -------------------------------------------------------

def render(width, height, shade):
    aspect = height / width
    pixels = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) / SUPERSAMPLE) / width
                    y = (py + (sy + 0.5) / SUPERSAMPLE) / height
                    c = shade(x, y, aspect)
                    for i in range(3):
                        acc[i] += c[i]
            n = SUPERSAMPLE * SUPERSAMPLE
            row.append(tuple(min(255.0, max(0.0, v / n)) for v in acc))
        pixels.append(row)
    return pixels


def median_cut(colours, count):
    """A palette of at most count colours for the list of (r, g, b) tuples."""
    def box(members):
        spans = [max(c[i] for c in members) - min(c[i] for c in members) for i in range(3)]
        axis = max(range(3), key=lambda i: spans[i])
        return spans[axis] * len(members) ** 0.5, axis, members

    boxes = [box(colours)]
    while len(boxes) < count:
        score, axis, members = max(boxes, key=lambda b: b[0])
        if score == 0:
            break
        boxes.remove((score, axis, members))
        members.sort(key=lambda c: c[axis])
        half = len(members) // 2
        boxes += [box(members[:half]), box(members[half:])]
    return [tuple(int(round(sum(c[i] for c in m) / len(m))) for i in range(3))
            for _, _, m in boxes]


def quantise(pixels, palette):
    """Palette indexes, with the error diffused to the neighbours (Floyd-Steinberg)."""
    height, width = len(pixels), len(pixels[0])
    work = [[list(c) for c in row] for row in pixels]
    cache = {}

    def nearest(c):
        key = tuple(int(v) >> 2 for v in c)
        if key not in cache:
            cache[key] = min(range(len(palette)),
                             key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))
        return cache[key]

    indexes = []
    for y in range(height):
        row = []
        for x in range(width):
            old = [min(255.0, max(0.0, v)) for v in work[y][x]]
            index = nearest(old)
            row.append(index)
            error = [old[k] - palette[index][k] for k in range(3)]
            for dx, dy, weight in ((1, 0, 7), (-1, 1, 3), (0, 1, 5), (1, 1, 1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < width and ny < height:
                    for k in range(3):
                        work[ny][nx][k] += error[k] * weight / 16
        indexes.append(row)
    return indexes


def write_bmp(path, indexes, palette):
    height, width = len(indexes), len(indexes[0])
    stride = (width + 3) // 4 * 4
    bits = b''.join(bytes(row) + bytes(stride - width) for row in reversed(indexes))
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(bits), 2835, 2835,
                         len(palette), len(palette))
    offset = 14 + len(header) + len(table)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset))
        f.write(header + table + bits)


def make(path, width, height, shade):
    pixels = render(width, height, shade)
    palette = median_cut([c for row in pixels for c in row], 256)
    write_bmp(path, quantise(pixels, palette), palette)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    make(os.path.join(here, 'about_picture.bmp'), 192, 169, tarn)
    make(os.path.join(here, 'about_emblem.bmp'), 86, 52, emblem)


if __name__ == '__main__':
    main()
