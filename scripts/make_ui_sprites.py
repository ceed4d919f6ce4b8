#!/usr/bin/env python3
"""Draws the UI framework's sprites into resources/UI/: rounded panels and buttons (nine-slice,
with a .sprite.json giving each its border), the close button, the coin and the bars; the HUD's
(tool-bar steps, day-bar markers, round buttons and icons, the hand hint) into resources/UI/Hud/;
and the certificates and decoration-button art, which the game loads by bare name, into
resources/.

Pure Python: shapes are signed distance fields with anti-aliased edges, written as RGBA PNGs
through zlib. Sizes are in canvas units of the 768 x 1366 portrait design (one pixel per unit).

    python3 scripts/make_ui_sprites.py [OUTPUT_DIR]
"""

import json
import math
import os
import struct
import sys
import zlib


# ---- colours and images ----------------------------------------------------------------------

def hex_rgba(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_color(a, b, t):
    return tuple(lerp(x, y, t) for x, y in zip(a, b))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smooth(t):
    t = clamp01(t)
    return t * t * (3 - 2 * t)


class Image:
    """Straight (not premultiplied) RGBA floats, row 0 at the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (w * h)

    def blend(self, x, y, color, coverage):
        """Paints `color` over the pixel with `coverage` (0..1), source-over."""
        a = color[3] * coverage
        if a <= 0:
            return
        i = y * self.w + x
        dr, dg, db, da = self.px[i]
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        r = (color[0] * a + dr * da * (1 - a)) / out_a
        g = (color[1] * a + dg * da * (1 - a)) / out_a
        b = (color[2] * a + db * da * (1 - a)) / out_a
        self.px[i] = (r, g, b, out_a)

    def fill(self, sdf, shade):
        """Paints the shape where `sdf(x, y)` < 0 with `shade(x, y)`, anti-aliased over a pixel."""
        for y in range(self.h):
            for x in range(self.w):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                coverage = clamp01(0.5 - d)
                if coverage > 0:
                    self.blend(x, y, shade(cx, cy), coverage)

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                rows += bytes((round(clamp01(r) * 255), round(clamp01(g) * 255), round(clamp01(b) * 255),
                               round(clamp01(a) * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


# ---- shapes (signed distances: negative inside) ------------------------------------------------

def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - r

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def polygon(verts):
    """A closed polygon by its corners: the distance to the nearest edge, negative inside."""
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(verts)
        for i in range(n):
            ax, ay = verts[i]
            bx, by = verts[(i + 1) % n]
            d = min(d, segment(ax, ay, bx, by, 0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d

    return sdf


def star(cx, cy, outer, inner, points=5):
    """A star by its outline polygon."""
    verts = []
    for i in range(points * 2):
        ang = -math.pi / 2 + i * math.pi / points
        rad = outer if i % 2 == 0 else inner
        verts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
    return polygon(verts)


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def ellipse(cx, cy, rx, ry):
    # Not exact away from the edge, but exact enough for anti-aliasing a soft shape.
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def rotated(shape, cx, cy, angle):
    c, s = math.cos(-angle), math.sin(-angle)
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def vertical(top, bottom, y0, y1):
    return lambda x, y: lerp_color(top, bottom, smooth((y - y0) / max(1.0, y1 - y0)))


def solid(color):
    return lambda x, y: color


# ---- sprites -------------------------------------------------------------------------------------

def soft_shadow(img, shape, offset, spread, color):
    """A blurred copy of the shape, `offset` pixels down, fading over `spread` pixels."""
    for y in range(img.h):
        for x in range(img.w):
            d = shape(x + 0.5, y + 0.5 - offset)
            if d < spread:
                img.blend(x, y, color, (1 - smooth((d + spread * 0.25) / (spread * 1.25))))


def panel(size, radius, top, bottom, shadow=True, rim=None):
    img = Image(size, size)
    pad = 8 if shadow else 1
    shape = rounded_rect(pad, pad - (3 if shadow else 0), size - pad, size - pad, radius)
    if shadow:
        soft_shadow(img, shape, 4, 7, hex_rgba("3B4A6B", 0.22))
    if rim is not None:
        img.fill(shape, solid(rim))
        inner = rounded_rect(pad + 3, pad, size - pad - 3, size - pad - 3, radius - 3)
        img.fill(inner, vertical(top, bottom, pad, size - pad))
    else:
        img.fill(shape, vertical(top, bottom, pad, size - pad))
    return img


def button(w, h, radius, top, bottom, lip, glow=0.32):
    """A candy button: a darker lip under a gradient face, with a soft shine on its upper half."""
    img = Image(w, h)
    pad, lip_h = 4, 8
    soft_shadow(img, rounded_rect(pad, pad, w - pad, h - pad, radius), 3, 5, hex_rgba("2E3A55", 0.25))
    img.fill(rounded_rect(pad, pad + lip_h, w - pad, h - pad, radius), solid(lip))
    face = rounded_rect(pad, pad, w - pad, h - pad - lip_h, radius)
    img.fill(face, vertical(top, bottom, pad, h - pad - lip_h))
    shine = rounded_rect(pad + 10, pad + 6, w - pad - 10, pad + (h - lip_h) * 0.42, radius * 0.6)
    img.fill(lambda x, y: max(shine(x, y), face(x, y) + 4),
             lambda x, y: (1, 1, 1, glow * (1 - smooth((y - pad - 6) / ((h - lip_h) * 0.38)))))
    return img


def close_button(size):
    img = Image(size, size)
    c = size / 2
    soft_shadow(img, circle(c, c, c - 8), 3, 5, hex_rgba("2E3A55", 0.3))
    img.fill(circle(c, c - 2, c - 8), solid(hex_rgba("FFFFFF")))
    img.fill(circle(c, c - 2, c - 13), vertical(hex_rgba("FF9A9E"), hex_rgba("F0646E"), 13, size - 13))
    arm = size * 0.16
    img.fill(union(segment(c - arm, c - 2 - arm, c + arm, c - 2 + arm, 5),
                   segment(c - arm, c - 2 + arm, c + arm, c - 2 - arm, 5)), solid(hex_rgba("FFFFFF")))
    return img


def coin(size):
    img = Image(size, size)
    c = size / 2
    soft_shadow(img, circle(c, c, c - 6), 2, 4, hex_rgba("7A4E00", 0.25))
    img.fill(circle(c, c + 2, c - 6), solid(hex_rgba("D98E12")))                # the edge
    img.fill(circle(c, c - 1, c - 7), vertical(hex_rgba("FFE27A"), hex_rgba("F7B52C"), 6, size - 6))
    img.fill(circle(c, c - 1, c - 17), vertical(hex_rgba("F9B933"), hex_rgba("FFD65C"), 16, size - 16))
    img.fill(star(c, c, size * 0.22, size * 0.09), vertical(hex_rgba("FFF3B8"), hex_rgba("FFE07A"), c - 20, c + 20))
    shine = circle(c - size * 0.18, c - size * 0.2, size * 0.09)
    img.fill(shine, solid(hex_rgba("FFFFFF", 0.55)))
    return img


def pill(w, h, fill, rim=None):
    img = Image(w, h)
    r = h / 2 - 2
    shape = rounded_rect(2, 2, w - 2, h - 2, r)
    if rim is not None:
        img.fill(shape, solid(rim))
        img.fill(rounded_rect(5, 5, w - 5, h - 5, r - 3), fill)
    else:
        img.fill(shape, fill)
    return img


# ---- HUD sprites ---------------------------------------------------------------------------------

WHITE = hex_rgba("FFFFFF")
NAVY = hex_rgba("3A3F5C")
SHADOW = hex_rgba("2E3A55", 0.25)


def badge(size, top, bottom, rim=WHITE, rim_width=5):
    """A round button face: a white rim around a gradient disc, with a soft shadow."""
    img = Image(size, size)
    c = size / 2
    soft_shadow(img, circle(c, c, c - 6), 3, 5, SHADOW)
    img.fill(circle(c, c - 2, c - 6), solid(rim))
    img.fill(circle(c, c - 2, c - 6 - rim_width), vertical(top, bottom, 6, size - 6))
    return img


def tile(size, radius, top, bottom, rim):
    """A rounded square with a rim and a lip below it: the tool-bar step."""
    img = Image(size, size)
    soft_shadow(img, rounded_rect(6, 6, size - 6, size - 6, radius), 3, 5, SHADOW)
    img.fill(rounded_rect(6, 9, size - 6, size - 5, radius), solid(lerp_color(rim, NAVY, 0.25)))
    img.fill(rounded_rect(6, 6, size - 6, size - 8, radius), solid(rim))
    img.fill(rounded_rect(11, 11, size - 11, size - 13, radius - 4), vertical(top, bottom, 11, size - 13))
    return img


def check_mark(size, color):
    k = size / 64.0
    return union(segment(16 * k, 33 * k, 27 * k, 44 * k, 5.5 * k), segment(27 * k, 44 * k, 48 * k, 20 * k, 5.5 * k))


def icon_image(size, shape, color, shadow=True):
    img = Image(size, size)
    if shadow:
        soft_shadow(img, shape, 2, 3, hex_rgba("1E2840", 0.3))
    img.fill(shape, solid(color) if isinstance(color, tuple) else color)
    return img


def gear(size):
    c = size / 2
    teeth = [rotated(rounded_rect(c - 6, 4, c + 6, c, 3), c, c, i * math.pi / 4) for i in range(8)]
    body = union(circle(c, c, size * 0.33), *teeth)
    return subtract(body, circle(c, c, size * 0.14))


def level_grid(size):
    cells = []
    step = size * 0.27
    for i in range(3):
        for j in range(3):
            x0 = size * 0.13 + i * step
            y0 = size * 0.13 + j * step
            cells.append(rounded_rect(x0, y0, x0 + step * 0.8, y0 + step * 0.8, 4))
    return union(*cells)


def reset_arrow(size):
    c = size / 2
    r = size * 0.3
    arc = ring(c, c, r, size * 0.11)
    # Open the ring at the upper right and put the arrow head there.
    gap = polygon([(c, c), (c + size, c - size * 0.9), (c + size, c)])
    head = polygon([(c + r - size * 0.17, c - size * 0.06), (c + r + size * 0.17, c - size * 0.06),
                    (c + r, c + size * 0.16)])
    return union(subtract(arc, gap), head)


def armchair(size):
    k = size / 96.0
    back = rounded_rect(24 * k, 18 * k, 72 * k, 56 * k, 12 * k)
    seat = rounded_rect(20 * k, 50 * k, 76 * k, 68 * k, 8 * k)
    arm_l = rounded_rect(10 * k, 40 * k, 28 * k, 74 * k, 8 * k)
    arm_r = rounded_rect(68 * k, 40 * k, 86 * k, 74 * k, 8 * k)
    legs = union(rounded_rect(16 * k, 72 * k, 24 * k, 84 * k, 3 * k), rounded_rect(72 * k, 72 * k, 80 * k, 84 * k, 3 * k))
    return union(back, seat, arm_l, arm_r, legs)


def toolbox(size):
    k = size / 96.0
    body = rounded_rect(12 * k, 34 * k, 84 * k, 80 * k, 10 * k)
    handle = subtract(rounded_rect(34 * k, 14 * k, 62 * k, 40 * k, 8 * k), rounded_rect(41 * k, 21 * k, 55 * k, 40 * k, 4 * k))
    latch = rounded_rect(42 * k, 46 * k, 54 * k, 58 * k, 3 * k)
    return subtract(union(body, handle), union(rounded_rect(12 * k, 48 * k, 84 * k, 52 * k, 1), latch))


def back_arrow(size):
    k = size / 96.0
    return polygon([(14 * k, 48 * k), (46 * k, 18 * k), (46 * k, 36 * k), (82 * k, 36 * k), (82 * k, 60 * k),
                    (46 * k, 60 * k), (46 * k, 78 * k)])


def crown(size):
    k = size / 96.0
    top = polygon([(12 * k, 30 * k), (32 * k, 52 * k), (48 * k, 18 * k), (64 * k, 52 * k), (84 * k, 30 * k),
                   (78 * k, 72 * k), (18 * k, 72 * k)])
    return union(top, rounded_rect(18 * k, 74 * k, 78 * k, 84 * k, 3 * k), circle(12 * k, 28 * k, 6 * k),
                 circle(48 * k, 16 * k, 6 * k), circle(84 * k, 28 * k, 6 * k))


def pointing_hand(w, h):
    """A hand pointing up with its index finger: white glove with a navy outline."""
    img = Image(w, h)
    k = w / 96.0
    finger = rounded_rect(38 * k, 6 * k, 58 * k, 70 * k, 10 * k)
    palm = rounded_rect(22 * k, 52 * k, 80 * k, 104 * k, 18 * k)
    knuckles = union(rounded_rect(56 * k, 50 * k, 74 * k, 78 * k, 9 * k), rounded_rect(68 * k, 56 * k, 84 * k, 84 * k, 8 * k))
    thumb = rotated(rounded_rect(12 * k, 58 * k, 34 * k, 92 * k, 10 * k), 24 * k, 76 * k, -0.5)
    cuff = rounded_rect(26 * k, 100 * k, 78 * k, 118 * k, 5 * k)
    hand = union(finger, palm, knuckles, thumb)
    soft_shadow(img, union(hand, cuff), 4, 6, hex_rgba("1E2840", 0.35))
    img.fill(lambda x, y: min(hand(x, y), cuff(x, y)) - 4 * k, solid(NAVY))
    img.fill(hand, vertical(WHITE, hex_rgba("E8EEF8"), 6 * k, 104 * k))
    img.fill(cuff, solid(hex_rgba("FFBF2E")))
    return img


def gift_box(size, body, ribbon):
    k = size / 64.0
    img = Image(size, size)
    box = rounded_rect(12 * k, 28 * k, 52 * k, 56 * k, 4 * k)
    lid = rounded_rect(9 * k, 20 * k, 55 * k, 31 * k, 3 * k)
    soft_shadow(img, union(box, lid), 2, 3, SHADOW)
    img.fill(union(box, lid), solid(body))
    img.fill(rounded_rect(28 * k, 20 * k, 36 * k, 56 * k, 1), solid(ribbon))
    img.fill(union(ellipse(24 * k, 16 * k, 8 * k, 5 * k), ellipse(40 * k, 16 * k, 8 * k, 5 * k)), solid(ribbon))
    return img


def level_marker(size, top, bottom, done):
    img = badge(size, top, bottom, rim=WHITE, rim_width=4)
    if done:
        k = size / 64.0
        img.fill(lambda x, y: check_mark(size, WHITE)(x, y + 2 * k), solid(WHITE))
    return img


def certificate(w, h, paper_top, paper_bottom, accent, seal):
    img = Image(w, h)
    soft_shadow(img, rounded_rect(8, 8, w - 8, h - 8, 14), 4, 8, SHADOW)
    img.fill(rounded_rect(8, 6, w - 8, h - 10, 14), vertical(paper_top, paper_bottom, 6, h - 10))
    img.fill(subtract(rounded_rect(22, 20, w - 22, h - 24, 8), rounded_rect(27, 25, w - 27, h - 29, 5)), solid(accent))
    # Title band and text lines.
    img.fill(rounded_rect(w * 0.24, h * 0.22, w * 0.76, h * 0.36, 8), solid(lerp_color(accent, WHITE, 0.35)))
    for i, width in enumerate((0.56, 0.48, 0.52)):
        y = h * (0.46 + i * 0.1)
        img.fill(rounded_rect(w * (0.5 - width / 2), y, w * (0.5 + width / 2), y + 7, 3.5),
                 solid(lerp_color(accent, paper_bottom, 0.55)))
    # The seal with its ribbons.
    sx, sy = w * 0.78, h * 0.76
    img.fill(polygon([(sx - 16, sy), (sx - 4, sy), (sx - 10, sy + 34), (sx - 22, sy + 28)]), solid(lerp_color(seal, NAVY, 0.2)))
    img.fill(polygon([(sx + 4, sy), (sx + 16, sy), (sx + 22, sy + 28), (sx + 10, sy + 34)]), solid(lerp_color(seal, NAVY, 0.2)))
    img.fill(star(sx, sy, 27, 22, 12), solid(seal))
    img.fill(circle(sx, sy, 16), solid(lerp_color(seal, WHITE, 0.35)))
    img.fill(star(sx, sy, 10, 4.5), solid(WHITE))
    return img


def certificate_border(w, h, color):
    img = Image(w, h)
    img.fill(subtract(rounded_rect(2, 2, w - 2, h - 2, 18), rounded_rect(10, 10, w - 10, h - 10, 12)), solid(color))
    return img


def decoration_icon(kind, size):
    """The icon of a decoration group, in its own colours."""
    img = Image(size, size)
    k = size / 96.0
    shade = hex_rgba("1E2840", 0.25)

    def put(shape, color):
        img.fill(shape, solid(color) if isinstance(color, tuple) else color)

    if kind == "floor":
        board = polygon([(48 * k, 14 * k), (88 * k, 48 * k), (48 * k, 82 * k), (8 * k, 48 * k)])
        soft_shadow(img, board, 3, 4, shade)
        put(board, hex_rgba("D9A066"))
        for t in (0.25, 0.5, 0.75):
            put(segment(48 * k - 40 * k * t, 14 * k + 34 * k * t, 88 * k - 40 * k * t, 48 * k + 34 * k * t, 1.5 * k),
                hex_rgba("A86E3A"))
            put(segment(48 * k + 40 * k * t, 14 * k + 34 * k * t, 8 * k + 40 * k * t, 48 * k + 34 * k * t, 1.5 * k),
                hex_rgba("A86E3A"))
    elif kind == "wall":
        frame = rounded_rect(14 * k, 18 * k, 82 * k, 78 * k, 6 * k)
        soft_shadow(img, frame, 3, 4, shade)
        put(frame, hex_rgba("8A5A3C"))
        put(rounded_rect(22 * k, 26 * k, 74 * k, 70 * k, 3 * k), hex_rgba("BFE6FF"))
        put(polygon([(22 * k, 70 * k), (40 * k, 42 * k), (52 * k, 58 * k), (60 * k, 48 * k), (74 * k, 70 * k)]),
            hex_rgba("5DBB63"))
        put(circle(62 * k, 36 * k, 6 * k), hex_rgba("FFD24A"))
    elif kind == "desk":
        top = rounded_rect(8 * k, 34 * k, 88 * k, 46 * k, 4 * k)
        legs = union(rounded_rect(14 * k, 44 * k, 22 * k, 84 * k, 2 * k), rounded_rect(74 * k, 44 * k, 82 * k, 84 * k, 2 * k))
        drawer = rounded_rect(48 * k, 44 * k, 80 * k, 64 * k, 3 * k)
        soft_shadow(img, union(top, legs, drawer), 3, 4, shade)
        put(union(legs, drawer), hex_rgba("9C6B45"))
        put(top, hex_rgba("C48A58"))
        put(rounded_rect(60 * k, 52 * k, 68 * k, 56 * k, 2 * k), hex_rgba("FFD24A"))
        put(rounded_rect(26 * k, 22 * k, 46 * k, 34 * k, 2 * k), hex_rgba("6FB7F2"))
    elif kind == "chair":
        shape = armchair(size)
        soft_shadow(img, shape, 3, 4, shade)
        put(shape, vertical(hex_rgba("FF9AA2"), hex_rgba("F0646E"), 18 * k, 84 * k))
    elif kind == "plant":
        pot = polygon([(30 * k, 58 * k), (66 * k, 58 * k), (60 * k, 86 * k), (36 * k, 86 * k)])
        leaves = union(ellipse(48 * k, 30 * k, 12 * k, 22 * k),
                       rotated(ellipse(34 * k, 40 * k, 9 * k, 20 * k), 34 * k, 40 * k, -0.7),
                       rotated(ellipse(62 * k, 40 * k, 9 * k, 20 * k), 62 * k, 40 * k, 0.7))
        soft_shadow(img, union(pot, leaves), 3, 4, shade)
        put(leaves, vertical(hex_rgba("8FE388"), hex_rgba("3FA757"), 8 * k, 60 * k))
        put(pot, hex_rgba("E07A4F"))
        put(rounded_rect(28 * k, 56 * k, 68 * k, 64 * k, 2 * k), hex_rgba("C4623B"))
    else:  # shelf
        frame = subtract(rounded_rect(14 * k, 12 * k, 82 * k, 86 * k, 4 * k), rounded_rect(20 * k, 18 * k, 76 * k, 80 * k, 2 * k))
        boards = union(rounded_rect(20 * k, 42 * k, 76 * k, 47 * k, 1), rounded_rect(20 * k, 62 * k, 76 * k, 67 * k, 1))
        soft_shadow(img, rounded_rect(14 * k, 12 * k, 82 * k, 86 * k, 4 * k), 3, 4, shade)
        put(rounded_rect(20 * k, 18 * k, 76 * k, 80 * k, 2 * k), hex_rgba("F4E3CC"))
        books = [("6FB7F2", 24, 24, 31), ("FF8E95", 32, 28, 38), ("FFD24A", 40, 22, 46), ("5DBB63", 54, 48, 61),
                 ("8A7CF0", 62, 50, 69), ("FF8E95", 26, 50, 33)]
        for color, x0, y0, x1 in books:
            put(rounded_rect(x0 * k, y0 * k, x1 * k, (42 if y0 < 42 else 62) * k, 1.5 * k), hex_rgba(color))
        put(union(frame, boards), hex_rgba("A8754C"))
    return img


def decoration_board(w, h, top, bottom):
    img = Image(w, h)
    soft_shadow(img, rounded_rect(6, 6, w - 6, h - 6, 26), 4, 6, SHADOW)
    img.fill(rounded_rect(6, 4, w - 6, h - 8, 26), solid(WHITE))
    img.fill(rounded_rect(12, 10, w - 12, h - 14, 21), vertical(top, bottom, 10, h - 14))
    return img


def write_hud(hud_dir, root_dir):
    os.makedirs(hud_dir, exist_ok=True)

    def hud(name, img, border=None):
        write_named(hud_dir, "UI/Hud/" + name, name, img, border)

    def top(name, img, border=None):
        write_named(root_dir, name, name, img, border)

    # Tool bar: waiting, finished and selected steps, the check mark and the connector.
    hud("tool_step_wait", tile(104, 24, hex_rgba("FFFFFF"), hex_rgba("E9EEF6"), hex_rgba("C9D3E3")))
    hud("tool_step_done", tile(104, 24, hex_rgba("B7F0A8"), hex_rgba("6CD27A"), hex_rgba("FFFFFF")))
    hud("tool_step_selected", tile(116, 28, hex_rgba("FFF2B0"), hex_rgba("FFD04A"), hex_rgba("FF9F1C")))
    img = Image(64, 64)
    img.fill(circle(32, 32, 27), solid(WHITE))
    img.fill(circle(32, 32, 23), solid(hex_rgba("35B857")))
    img.fill(check_mark(64, WHITE), solid(WHITE))
    hud("tool_check", img)
    link = Image(48, 16)
    link.fill(rounded_rect(2, 3, 46, 13, 5), solid(hex_rgba("FFFFFF", 0.9)))
    hud("tool_link", link)
    hud("tool_bar_bg", pill(96, 72, solid(hex_rgba("FFFFFF", 0.55)), rim=hex_rgba("FFFFFF", 0.8)), (36, 36, 36, 36))

    # Day bar: markers to play and done, gift markers, the current-level tag and the back.
    hud("level_todo", level_marker(56, hex_rgba("D6ECFF"), hex_rgba("9FCBF5"), False))
    hud("level_done", level_marker(56, hex_rgba("8EE07E"), hex_rgba("3FB35A"), True))
    hud("gift_todo", level_marker(64, hex_rgba("FFE79A"), hex_rgba("FFB938"), False))
    hud("gift_done", level_marker(64, hex_rgba("8EE07E"), hex_rgba("3FB35A"), True))
    tag = Image(40, 30)
    tag.fill(polygon([(6, 4), (34, 4), (20, 26)]), solid(hex_rgba("FF6B6B")))
    hud("level_cur", tag)
    hud("day_bar_bg", pill(96, 84, solid(hex_rgba("FFFFFF", 0.8)), rim=hex_rgba("FFFFFF")), (42, 42, 42, 42))
    hud("gift_box", gift_box(64, hex_rgba("FF8E95"), hex_rgba("FFE27A")))

    # Round buttons and their icons.
    hud("btn_round_blue", badge(104, hex_rgba("8FD3FF"), hex_rgba("4A9EEA")))
    hud("btn_round_pink", badge(128, hex_rgba("FFC0C6"), hex_rgba("FF7F8C")))
    hud("btn_round_yellow", badge(128, hex_rgba("FFE680"), hex_rgba("FFB52E")))
    hud("icon_settings", icon_image(64, gear(64), WHITE))
    hud("icon_levels", icon_image(64, level_grid(64), WHITE))
    hud("icon_reset", icon_image(64, reset_arrow(64), WHITE))
    hud("icon_decorate", icon_image(80, armchair(80), WHITE))
    hud("icon_tools", icon_image(80, toolbox(80), WHITE))
    hud("icon_back", icon_image(64, back_arrow(64), WHITE))
    hud("icon_crown", icon_image(96, crown(96), vertical(hex_rgba("FFF3B8"), hex_rgba("FFB52E"), 16, 84)))
    dot = Image(36, 36)
    dot.fill(circle(18, 18, 16), solid(WHITE))
    dot.fill(circle(18, 18, 12.5), solid(hex_rgba("FF4D5E")))
    hud("red_dot", dot)

    # Hand hint and its ring.
    hud("hand", pointing_hand(96, 122))
    ring_img = Image(120, 120)
    ring_img.fill(ring(60, 60, 48, 8), solid(hex_rgba("FFFFFF", 0.85)))
    hud("tip_ring", ring_img)

    # VIP panel back.
    hud("vip_panel", panel(128, 40, hex_rgba("FFF6D8"), hex_rgba("FFE3A3"), rim=hex_rgba("FFC53D")), (52, 52, 52, 52))

    # Certificates (named as the game loads them): paper, gold, and their frames.
    top("bg_normal_cert", certificate(300, 220, hex_rgba("FFFFFF"), hex_rgba("EEF4FB"), hex_rgba("7FA8D6"),
                                      hex_rgba("FF8E95")))
    top("bg_gold_cert", certificate(300, 220, hex_rgba("FFF7D6"), hex_rgba("FFE59A"), hex_rgba("D9A21B"),
                                    hex_rgba("F5B82E")))
    top("bg_normal_cert_border", certificate_border(300, 220, hex_rgba("FFFFFF", 0.9)))
    top("bg_gold_cert_border", certificate_border(300, 220, hex_rgba("FFD54F")))

    # Decoration buttons: one board and one icon per group, and the level badges.
    boards = [("FFE2C2", "FFC58F"), ("D8EEFF", "A9D4FA"), ("FFE9B0", "FFCF6B"), ("FFD6DA", "FFAAB3"),
              ("DDF6D2", "A9E29A"), ("E9E0FF", "C7B8FA")]
    kinds = ["floor", "wall", "desk", "chair", "plant", "shelf"]
    for i, (a, b) in enumerate(boards):
        top("bg_board_%02d" % (i + 1), decoration_board(224, 214, hex_rgba(a), hex_rgba(b)))
        top("ico_decorate_%02d" % (i + 1), decoration_icon(kinds[i], 96))
    top("bg_level_up", pill(120, 44, solid(hex_rgba("4A9EEA")), rim=WHITE))
    top("bg_level_full", pill(120, 44, solid(hex_rgba("35B857")), rim=WHITE))


# ---- output --------------------------------------------------------------------------------------

def write_named(out_dir, texture, name, img, border=None):
    """Writes name.png into out_dir; with a border also name.sprite.json, whose texture is the
    resource path `texture`."""
    with open(os.path.join(out_dir, name + ".png"), "wb") as f:
        f.write(img.png())
    if border is not None:
        # left, bottom, right, top in pixels
        desc = {"texture": texture, "border": list(border), "pixelsPerUnit": 100}
        with open(os.path.join(out_dir, name + ".sprite.json"), "w") as f:
            json.dump(desc, f)
            f.write("\n")


def write(out_dir, name, img, border=None):
    write_named(out_dir, "UI/" + name, name, img, border)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "UI")
    os.makedirs(out_dir, exist_ok=True)

    # White popup panel with a soft shadow; a pastel inner box for texts.
    write(out_dir, "panel_white", panel(128, 36, hex_rgba("FFFFFF"), hex_rgba("F3F6FC")), (48, 48, 48, 48))
    write(out_dir, "panel_inner", panel(96, 22, hex_rgba("EEF6FF"), hex_rgba("E3EFFD"), shadow=False),
          (32, 32, 32, 32))
    # The title band: a peach ribbon with a lighter rim.
    write(out_dir, "title_band",
          panel(112, 30, hex_rgba("FFB3A7"), hex_rgba("FF8E95"), shadow=False, rim=hex_rgba("FFD3CC")),
          (40, 40, 40, 40))
    # Buttons: green primary, grey secondary, blue and yellow extras.
    write(out_dir, "btn_green", button(128, 112, 34, hex_rgba("9BE77F"), hex_rgba("4DC25C"), hex_rgba("2F9A45")),
          (44, 50, 44, 40))
    write(out_dir, "btn_grey", button(128, 112, 34, hex_rgba("EEF1F5"), hex_rgba("C4CBD6"), hex_rgba("98A1B0")),
          (44, 50, 44, 40))
    write(out_dir, "btn_blue", button(128, 112, 34, hex_rgba("8FD3FF"), hex_rgba("4A9EEA"), hex_rgba("2F74C4")),
          (44, 50, 44, 40))
    write(out_dir, "btn_yellow", button(128, 112, 34, hex_rgba("FFE680"), hex_rgba("FFBF2E"), hex_rgba("D98A0B")),
          (44, 50, 44, 40))
    write(out_dir, "btn_close", close_button(88))
    write(out_dir, "coin", coin(96))
    # The coin bar's back and the toast's back.
    write(out_dir, "coin_bar_bg", pill(96, 64, solid(hex_rgba("FFFDF6", 0.95)), rim=hex_rgba("F0D9A6")),
          (32, 32, 32, 32))
    write(out_dir, "tip_bg", pill(96, 72, solid(hex_rgba("3A3F5C", 0.88))), (36, 36, 36, 36))
    # The HUD's sprites, and those the game loads by bare name, at the resource root.
    write_hud(os.path.join(out_dir, "Hud"), os.path.dirname(os.path.abspath(out_dir)))
    print("UI sprites written to " + out_dir)


if __name__ == "__main__":
    main()
